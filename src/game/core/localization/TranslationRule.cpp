// The content check's rule that every language says all that English says, with the same
// placeholders and tags, in letters that the fonts can draw.

#include <set>

#include "engine/Engine.h"
#include "engine/text/Font.h"
#include "game/core/localization/LocalizationDataController.h"

namespace corvane::core {
namespace {

/// What a translation must keep as it stands: "{0}", "{1:n0}", "<PlayerName>", "<color=#d9480f>".
std::multiset<std::string> MarksOf(std::string_view text) {
    std::multiset<std::string> marks;
    for (size_t at = 0; at < text.size(); ++at) {
        const char open = text[at];
        if (open != '{' && open != '<') continue;
        const size_t end = text.find(open == '{' ? '}' : '>', at);
        if (end == text.npos) break;
        marks.emplace(text.substr(at, end - at + 1));
        at = end;
    }
    return marks;
}

/// Letters outside tags that no face of the body font has.
std::string UndrawableIn(std::string_view text) {
    const engine::Font& body = engine::Font::Named("");
    std::string missing;
    bool inTag = false;
    for (const char32_t character : DecodeUtf8(text)) {
        if (character == '<') inTag = true;
        if (!inTag && character > ' ') {
            const engine::Face* face = body.FaceFor(character);
            if (face && !face->Has(character)) missing += EncodeUtf8(std::u32string(1, character));
        }
        if (character == '>') inTag = false;
    }
    return missing;
}

const ContentRule translationRule([](ContentReport& report) {
    const TextTable& english = LocalizationDataController::GetLocalizationData(Languages::English);
    for (const Languages language : EnumValues<Languages>()) {
        if (language == Languages::None) continue;
        const TextTable& table = LocalizationDataController::GetLocalizationData(language);
        const std::string where = Format("*.{0}.json", CodeOf(language));
        for (const auto& [key, text] : english) {
            const auto translation = table.find(key);
            if (translation == table.end()) {
                report.Error({where}, Format("have no \"{0}\"", key));
                continue;
            }
            if (MarksOf(translation->second) != MarksOf(text)) {
                report.Error({where}, Format("give \"{0}\" other placeholders or tags than "
                                             "English",
                                             key));
            }
            const std::string missing = UndrawableIn(translation->second);
            if (!missing.empty()) {
                report.Error({where},
                             Format("give \"{0}\" letters that no font has: {1}", key, missing));
            }
        }
    }
});

}  // namespace
}  // namespace corvane::core
