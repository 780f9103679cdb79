// The content check's rule that every "@Key" of a template has an English text.

#include "engine/Engine.h"
#include "game/core/localization/LocalizationDataController.h"

namespace corvane::core {
namespace {

constexpr std::string_view kKeyStart = "=\"@";

const ContentRule textKeyRule([](ContentReport& report) {
    const TextTable& english = LocalizationDataController::GetLocalizationData(Languages::English);
    for (const std::string& path : ContentIndex::EndingWith(".xml")) {
        const std::string xml = ContentIndex::Read(path);
        for (auto at = xml.find(kKeyStart); at != xml.npos; at = xml.find(kKeyStart, at)) {
            // Past the marker, `at` is on the key's first letter, and the loop's next search
            // starts from there: `text="@Play"` gives the key `Play`, which the English table must
            // hold.
            at += kKeyStart.size();
            const std::string key = xml.substr(at, xml.find('"', at) - at);
            // A key with a "$" in it is not looked up, so a missing text for such a key is not
            // reported here.
            const bool isPutTogether = Contains(key, "$");
            if (isPutTogether || english.contains(key)) continue;
            report.Error({path, ContentIndex::LineAt(xml, at)},
                         Format("no *.en.json file has the text \"{0}\"", key));
        }
    }
});

}  // namespace
}  // namespace corvane::core
