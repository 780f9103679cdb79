#include "platform/device/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/support/Preferences.h"
#include "engine/support/Random.h"
#include "engine/support/Regex.h"
#include "engine/support/Strings.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr std::size_t kIdentifierBytes = 16;
constexpr int kReferenceMemory = 4096;
constexpr int kReferenceFrequency = 2000;

bool isReferenceDevice = false;
std::string chosenLanguage;

utsname System() {
    utsname system{};
    uname(&system);
    return system;
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

/// The user's locale, such as "de_AT.UTF-8", read by `find`, or `fallback` when it names nothing.
/// Read by hand: it is asked for by the loading screen's first text, before anything else wakes
/// the regular expressions, whose start costs more than the picture's layout.
std::string FromLocale(std::optional<std::string> (*find)(std::string_view), const char* fallback) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale || !*locale) continue;
        return find(locale).value_or(fallback);
    }
    return fallback;
}

int MemoryMegabytes(const std::string& line) {
    if (isReferenceDevice) return kReferenceMemory;
    const auto match =
        Regex::Match(ReadFile("/proc/meminfo").value_or(""), line + R"(:\s+(\d+) kB)");
    return match ? static_cast<int>(ParseInt64(match->at(1)).value_or(0) / 1024) : kReferenceMemory;
}

/// A line of the first processor's description, such as "model name".
std::string ProcessorLine(const std::string& name) {
    const auto match =
        Regex::Match(ReadFile("/proc/cpuinfo").value_or(""), name + R"(\s*:\s*([^\n]*))");
    return match ? Trim(match->at(1)) : std::string();
}

bool IsIdentifier(const std::string& bytes) {
    const std::string identifier = Trim(bytes);
    return identifier.size() == 2 * kIdentifierBytes &&
           identifier.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::string LossesPath() { return Paths::Data() + "/account-losses"; }

// A new identifier makes a new player, so the file is guarded as the records are, and has a spare
// in a folder apart. Only when every copy is gone is the player told, and only if there had been
// one: a copy is there in some form, or the game had played in the folder before.
std::string LoadOrMakeIdentifier() {
    const std::string path = Paths::Data() + "/device-id";
    const std::string spare = Paths::Spares() + "/device-id";
    const bool wasKept = IsThere(path) || IsThere(path + ".bak") || IsThere(spare) ||
                         IsThere(spare + ".bak") || Preferences::WereThere();
    std::string identifier = Trim(ReadGuardedFile(path, &IsIdentifier).value_or(""));
    const std::string spared = Trim(ReadGuardedFile(spare, &IsIdentifier).value_or(""));
    if (identifier.empty() && !spared.empty()) {
        Log::Warning("Device", "The device's id is restored from its spare copy");
        identifier = spared;
        WriteGuardedFile(path, identifier);
    } else if (identifier.empty()) {
        identifier = ToHex(Random::SecureBytes(kIdentifierBytes));
        if (wasKept) {
            Log::Error("Device", "Every copy of the device's id is damaged; it has a new one");
            Device::NoteAccountLoss(AccountLoss::Identifier);
        }
        WriteGuardedFile(path, identifier);
    } else if (!ReadFile(path + ".bak")) {
        // One kept by an earlier version has no copy yet; one in any form that cannot be read is
        // set aside and made anew.
        WriteGuardedFile(path, identifier);
    }
    if (spared != identifier) WriteGuardedFile(spare, identifier);
    return identifier;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    static const std::string identifier = LoadOrMakeIdentifier();
    return identifier;
}

std::vector<AccountLoss> Device::AccountLosses() {
    std::vector<AccountLoss> losses;
    for (const std::string& line : Split(ReadFile(LossesPath()).value_or(""), '\n', true)) {
        if (const auto loss = ParseEnum<AccountLoss>(Trim(line))) losses.push_back(*loss);
    }
    return losses;
}

void Device::NoteAccountLoss(AccountLoss loss) {
    if (std::ranges::count(AccountLosses(), loss) > 0) return;
    const std::string lines = ReadFile(LossesPath()).value_or("");
    WriteFile(LossesPath(), lines + EnumName(loss) + "\n");
}

void Device::ForgetAccountLosses() { RemovePath(LossesPath()); }

std::string Device::Model() {
    return isReferenceDevice ? "Reference Phone" : std::string("Desktop ") + System().machine;
}

std::string Device::Name() { return isReferenceDevice ? "Reference" : System().nodename; }

std::string Device::OperatingSystem() {
    return isReferenceDevice ? "Android OS 14" : std::string("Linux ") + System().release;
}

int Device::TotalMemoryMegabytes() { return MemoryMegabytes("MemTotal"); }

int Device::AvailableMemoryMegabytes() { return MemoryMegabytes("MemAvailable"); }

std::string Device::ProcessorType() {
    return isReferenceDevice ? "Reference Processor" : ProcessorLine("model name");
}

int Device::ProcessorFrequencyMegahertz() {
    if (isReferenceDevice) return kReferenceFrequency;
    const auto megahertz = ParseDouble(ProcessorLine("cpu MHz"));
    return megahertz ? static_cast<int>(*megahertz) : 0;
}

// Asked for by every text that is shown, and the locale does not change while the game runs.
std::optional<std::string> Device::LanguageIn(std::string_view locale) {
    // Two letters that begin it and are not followed by a third.
    if (locale.size() < 2 || !IsLower(locale[0]) || !IsLower(locale[1])) return std::nullopt;
    if (locale.size() > 2 && IsLower(locale[2])) return std::nullopt;
    return std::string(locale.substr(0, 2));
}

std::optional<std::string> Device::CountryIn(std::string_view locale) {
    // The first two capitals after an underscore.
    for (std::size_t at = locale.find('_'); at != std::string_view::npos;
         at = locale.find('_', at + 1)) {
        if (at + 2 < locale.size() && IsUpper(locale[at + 1]) && IsUpper(locale[at + 2])) {
            return std::string(locale.substr(at + 1, 2));
        }
    }
    return std::nullopt;
}

std::string Device::LanguageCode() {
    static const std::string code = FromLocale(&Device::LanguageIn, "en");
    return chosenLanguage.empty() ? code : chosenLanguage;
}

void Device::UseLanguage(std::string code) { chosenLanguage = std::move(code); }

std::string Device::CountryCode() {
    static const std::string code = FromLocale(&Device::CountryIn, "US");
    return isReferenceDevice ? "US" : code;
}

void Device::UseReferenceDevice() { isReferenceDevice = true; }

}  // namespace corvane::platform
