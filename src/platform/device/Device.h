#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/support/ProgramVersion.h"

namespace corvane::platform {

/// What tied this device to its account and could not be had back, so that it now has a new one:
/// its id, the device login's credential, or the database of the services inside the game.
ENUM(AccountLoss, Identifier, Services);

/// What the game may ask about the device. It answers as a phone would.
class Device {
public:
    static constexpr const char* kPlatform = "Android";
    static constexpr const char* kAppIdentifier = "com.corvane.zivoduv";
    static constexpr const char* kAppVersion = engine::kVersion.data();

    /// Made once for each data folder. It is the device login's credential: never log it.
    static std::string UniqueIdentifier();
    /// Kept until the player has been told, across launches, in the order they were noted.
    static std::vector<AccountLoss> AccountLosses();
    static void NoteAccountLoss(AccountLoss loss);
    static void ForgetAccountLosses();
    static std::string Model();
    static std::string Name();
    static std::string OperatingSystem();
    static int TotalMemoryMegabytes();
    static int AvailableMemoryMegabytes();
    /// The processor's name, as its maker gives it.
    static std::string ProcessorType();
    static int ProcessorFrequencyMegahertz();
    /// Two lower-case letters, from the user's locale (`LC_ALL`, else `LC_MESSAGES`, else `LANG`),
    /// or as `UseLanguage` set it; "en" when it names none.
    static std::string LanguageCode();
    /// Speaks this language whatever the locale says, as a device set to it would.
    static void UseLanguage(std::string code);
    /// Two capitals, from the user's locale; "US" when it names none.
    static std::string CountryCode();
    /// The same, of a locale such as "de_AT.UTF-8"; nothing when it names none.
    static std::optional<std::string> LanguageIn(std::string_view locale);
    static std::optional<std::string> CountryIn(std::string_view locale);

    /// The same answers on every machine, for runs that must repeat; but for the language, which
    /// is the user's, as on any device.
    static void UseReferenceDevice();
};

}  // namespace corvane::platform
