#pragma once

#include <map>
#include <string>

#include "game/core/localization/Languages.h"

namespace corvane::core {

using TextTable = std::map<std::string, std::string, std::less<>>;

/// The text tables. A language's table is all of its files (`*.en.json`, `*.es.json`...) merged.
class LocalizationDataController {
public:
    /// Read on first use. A file that is not an object of texts is reported and left out whole.
    static const TextTable& GetLocalizationData(Languages language);
    /// Lays downloaded texts over a language's packaged ones.
    static void LoadData(Languages language, const TextTable& texts);
    /// Drops the tables; they are read again on their next use.
    static void Dispose();
};

}  // namespace corvane::core
