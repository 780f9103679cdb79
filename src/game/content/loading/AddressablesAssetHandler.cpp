/*
 * Downloads a label in a routine, then loads the asset whose key GetSOKey makes from that label,
 * and keeps the load in this handler.
 */
#include "game/content/loading/AddressablesAssetHandler.h"

#include "game/content/library/AsyncOperation.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::content {

std::string AddressablesAssetHandler::GetSOKey(const std::string& label) {
    std::vector<std::string> words = Split(label, '-');
    for (std::string& word : words) {
        // Words in capitals stay: "merge-XP-data" becomes "Merge-XP-Data". The check also spares
        // an empty word, on which substr(1) would throw.
        if (word != ToUpper(word)) word = ToUpper(word.substr(0, 1)) + ToLower(word.substr(1));
    }
    return Join(words, "-");
}

void AddressablesAssetHandler::GetAssetByAssetName(std::string label,
                                                   Action<float> onDownloadProgress,
                                                   AssetLoad::Answer onComplete) {
    RoutineRunner::Start(this, DownloadAndLoad(label, onDownloadProgress, onComplete));
}

Routine AddressablesAssetHandler::DownloadAndLoad(std::string label, Action<float> onProgress,
                                                  AssetLoad::Answer answer) {
    const auto download = platform::ContentBundles::Download(label);
    while (!download->IsDone()) {
        // Progress is passed on as it comes, not in percent, and only once the download has
        // started.
        if (download->hasStarted) onProgress(download->Progress());
        co_await NextFrame();
    }
    if (!download->HasSucceeded()) co_return answer({GetSOKey(label), download->error});
    const auto load = AssetLoad::Start(GetSOKey(label), {});
    co_await load;
    // Stored before the answer is given. A later load of the same label replaces it.
    loads[label] = load;
    answer(load->response);
}

}  // namespace corvane::content
