#include "platform/device/Device.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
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

utsname System() {
    utsname system{};
    uname(&system);
    return system;
}

/// A group of the user's locale, such as "de_AT.UTF-8".
std::string FromLocale(const char* pattern, const char* fallback) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale || !*locale) continue;
        const auto match = Regex::Match(locale, pattern);
        return match ? match->at(1) : fallback;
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

// A new identifier makes a new player, so the file is guarded as the records are.
std::string LoadOrMakeIdentifier() {
    const std::string path = Paths::Data() + "/device-id";
    std::string identifier = Trim(ReadGuardedFile(path, &IsIdentifier).value_or(""));
    if (identifier.empty()) {
        identifier = ToHex(Random::SecureBytes(kIdentifierBytes));
        WriteGuardedFile(path, identifier);
    } else if (!FileExists(path + ".bak")) {
        WriteGuardedFile(path, identifier);  // one kept by an earlier version has no copy yet
    }
    return identifier;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    static const std::string identifier = LoadOrMakeIdentifier();
    return identifier;
}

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
std::string Device::LanguageCode() {
    static const std::string code = FromLocale("^([a-z]{2})(?![a-z])", "en");
    return isReferenceDevice ? "en" : code;
}

std::string Device::CountryCode() {
    static const std::string code = FromLocale("_([A-Z]{2})", "US");
    return isReferenceDevice ? "US" : code;
}

void Device::UseReferenceDevice() { isReferenceDevice = true; }

}  // namespace corvane::platform
