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
};

}  // namespace corvane::core
