/*
 * Keeps versioned data files in the cache folder. `Start` has `GetAssetCacheType` compare the
 * packaged, cloud and current versions, which may also put the packaged copy in place, and calls
 * `DownloadFile` only if the result is `New`.
 */
#include "game/content/web/DataFileDownloader.h"

#include "engine/support/Files.h"
#include "game/content/library/AsyncOperation.h"
#include "platform/storage/Storage.h"

namespace corvane::content {

REGISTER(DataFileDownloader);

namespace {

constexpr double kStallSeconds = 10;

bool Store(const std::string& name, const std::string& bytes) {
    const auto file = CacheFile(name);
    return file && WriteFile(*file, bytes);
}

}  // namespace

void DownloadFile(const std::string& name, const std::string& url, Action<float> progress,
                  Action<bool> onDone) {
    // The number grows with each call over the whole run of the game, which gives later files a
    // later place in the queue.
    static int placeInQueue = 0;
    AsyncOperation::Get(ContentKind::Text, url)
        .As(AsyncOperationScope::Single)
        .SetPriority(placeInQueue++)
        .SetTimeOut(kStallSeconds)
        .OnProgressUpdate(progress)
        .Then([=](const Content& content) { onDone(Store(name, content.text)); })
        .Catch([=] { onDone(false); })
        .Create();
}

double GetVersionNo(const std::string& version) {
    // "V_1.5" splits into "V" and "1.5" and gives 1.5. A text without an underscore has a single
    // piece and gives 0.
    const std::vector<std::string> pieces = Split(version, '_');
    return pieces.size() > 1 ? ParseDouble(pieces[1]).value_or(0) : 0;
}

AssetCacheType GetAssetCacheType(const std::string& name, const std::string& localVersionNo,
                                 const std::string& cloudVersionNo,
                                 const std::string& currentVersionNo) {
    const double current = GetVersionNo(currentVersionNo);
    // A packaged copy newer than the current version wins before the cloud is considered. If it is
    // not found or cannot be written, the choice falls to the comparison below.
    if (GetVersionNo(localVersionNo) > current) {
        const auto packaged = ContentIndex::Find(name, ".txt");
        if (packaged && Store(name, ContentIndex::Read(*packaged))) return AssetCacheType::Local;
        Log::Error("Downloads", "Writing from resources to persistentData failed: " + name);
    }
    // Both conditions count: with current and cloud at 0.2 the file is `Old` if it is there, but
    // `New` if it has gone from the cache folder.
    const bool isCurrent =
        current >= GetVersionNo(cloudVersionNo) && IsPlainFile(CacheFile(name).value_or(""));
    return isCurrent ? AssetCacheType::Old : AssetCacheType::New;
}

void DataFileDownloader::Start() {
    if (GetAssetCacheType(fileName, packagedVersion, cloudVersion, currentVersion) ==
        AssetCacheType::New) {
        DownloadFile(fileName, platform::Storage::Url(Format(storagePath, currentVersion)), {}, {});
    }
}

}  // namespace corvane::content
