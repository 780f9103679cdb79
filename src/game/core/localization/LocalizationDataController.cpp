/*
 * Builds each language's text table from its files on first request and keeps it for later ones. A
 * content rule then reads the files again and compares them with the merged table, since merging
 * hides conflicting texts.
 */
#include "game/core/localization/LocalizationDataController.h"

#include "engine/Engine.h"

namespace corvane::core {
namespace {

// Map nodes stay put, so a table handed out remains valid while other languages are added.
std::map<Languages, TextTable> tables;

std::vector<std::string> FilesOf(Languages language) {
    return ContentIndex::EndingWith(Format(".{0}.json", CodeOf(language)));
}

TextTable ReadFile(const std::string& path) {
    const auto json = Json::TryParse(ContentIndex::Read(path));
    if (!json || !json->IsObject()) throw ContentError({path}, "is not a JSON object");
    TextTable texts;
    for (const auto& [key, text] : json->Members()) {
        if (!text.IsString()) throw ContentError({path}, Format("\"{0}\" is not a text", key));
        texts[key] = text.AsString();
    }
    return texts;
}

TextTable ReadLanguage(Languages language) {
    TextTable table;
    for (const std::string& path : FilesOf(language)) {
        try {
            // `merge` keeps the text already present, so the first file listing a key wins. A file
            // that throws has added nothing, and the loop goes on to the next.
            table.merge(ReadFile(path));
        } catch (const ContentError& error) {
            ContentReport::Complain(error);
        }
    }
    return table;
}

/// Two features may both list a key, but only with the same text.
const ContentRule textFilesRule([](ContentReport& report) {
    for (const Languages language : EnumValues<Languages>()) {
        if (language == Languages::None) continue;
        const TextTable& table = LocalizationDataController::GetLocalizationData(language);
        for (const std::string& path : FilesOf(language)) {
            for (const auto& [key, text] : ReadFile(path)) {
                // The file whose text won matches the table, so the error names the one that
                // differs.
                if (table.at(key) == text) continue;
                report.Error({path},
                             Format("another file has \"{0}\" as \"{1}\"", key, table.at(key)));
            }
        }
    }
});

}  // namespace

const TextTable& LocalizationDataController::GetLocalizationData(Languages language) {
    if (!tables.contains(language)) tables[language] = ReadLanguage(language);
    return tables[language];
}

}  // namespace corvane::core
