/*
 * Keeps one replaceable function pointer and calls it on every request, so no settings are cached
 * here.
 */
#include "game/core/network/InternetCheckSettings.h"

namespace corvane::core {
namespace {

// A local static is ready even if another file's static initialiser sets it.
InternetCheckSettings (*&Source())() {
    static InternetCheckSettings (*source)() = nullptr;
    return source;
}

}  // namespace

InternetCheckSettings CurrentInternetCheckSettings() {
    return Source() ? Source()() : InternetCheckSettings{};
}

void TakeInternetCheckSettingsFrom(InternetCheckSettings (*source)()) { Source() = source; }

}  // namespace corvane::core
