// The content check's rule that every language says all that English says, with the same
// placeholders and tags, in letters that the fonts can draw, and a counted text in every plural
// form that the language's counts take.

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

/// The keys of an English file, each with the line it is on.
std::vector<std::pair<std::string, int>> KeysOf(const std::string& path) {
    const std::string json = ContentIndex::Read(path);
    const auto table = Json::TryParse(json);
    std::vector<std::pair<std::string, int>> keys;
    if (!table || !table->IsObject()) return keys;  // reported where the tables are read
    for (const auto& [key, text] : table->Members()) {
        const std::size_t at = json.find(Format("\"{0}\"", key));
        keys.emplace_back(key, at == json.npos ? 0 : ContentIndex::LineAt(json, at));
    }
    return keys;
}

/// The keys that a language's file must have for an English key: the key itself, or for a counted
/// text ("Key#one", "Key#other"...) each form that the language's counts take.
std::vector<std::string> KeysNeeded(std::string_view key, Languages language) {
    const std::size_t mark = key.find('#');
    if (mark == key.npos) return {std::string(key)};
    if (key.substr(mark + 1) != "other") return {};  // asked once, for every form
    std::vector<std::string> keys;
    for (const std::string_view form : PluralFormsOf(language)) {
        keys.push_back(Format("{0}#{1}", key.substr(0, mark), form));
    }
    return keys;
}

/// A key of "ui/ui.en.json" belongs in "ui/ui.es.json", unless another Spanish file has it.
const ContentRule translationRule([](ContentReport& report) {
    const TextTable& english = LocalizationDataController::GetLocalizationData(Languages::English);
    for (const std::string& path : ContentIndex::EndingWith(".en.json")) {
        const std::string stem = path.substr(0, path.size() - std::string_view(".en.json").size());
        for (const auto& [englishKey, line] : KeysOf(path)) {
            const std::string other = englishKey.substr(0, englishKey.find('#')) + "#other";
            if (Contains(englishKey, "#") && !english.contains(other)) {
                report.Error({path, line},
                             Format("counts \"{0}\" but lacks \"{1}\"", englishKey, other));
            }
            for (const Languages language : EnumValues<Languages>()) {
                if (language == Languages::None) continue;
                const TextTable& table = LocalizationDataController::GetLocalizationData(language);
                const std::string where = Format("{0}.{1}.json", stem, CodeOf(language));
                for (const std::string& key : KeysNeeded(englishKey, language)) {
                    if (language == Languages::English && key == englishKey) continue;
                    const auto translation = table.find(key);
                    if (translation == table.end()) {
                        report.Error({where}, Format("lacks \"{0}\" (line {1} of the English file)",
                                                     key, line));
                        continue;
                    }
                    if (MarksOf(translation->second) != MarksOf(english.at(englishKey))) {
                        report.Error({where}, Format("gives \"{0}\" other placeholders or tags "
                                                     "than English",
                                                     key));
                    }
                    const std::string missing = UndrawableIn(translation->second);
                    if (!missing.empty()) {
                        report.Error({where}, Format("gives \"{0}\" letters that no font has: {1}",
                                                     key, missing));
                    }
                }
            }
        }
    }
});

}  // namespace
}  // namespace corvane::core
