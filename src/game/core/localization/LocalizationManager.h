#pragma once

#include "game/core/localization/Languages.h"
#include "game/core/localization/Localize.h"

namespace corvane::core {

/// Decides the language and looks texts up. Most code only needs `Localize`.
class LocalizationManager {
public:
    /// The player's choice, else the one saved on this device, else the device's own language.
    static Languages CurrentLanguage();
    /// Stores the choice, rewrites every "@Key" text and every text that `Localize` made, and
    /// fires `OnLanguageChanged`.
    static void ChangeLanguage(Languages language);

    static std::string Get(std::string_view key, std::string_view defaultValue);
    /// Puts a space after each Japanese punctuation mark, so that lines can break there.
    static std::string AddLineBreaks(std::string text);
};

}  // namespace corvane::core
