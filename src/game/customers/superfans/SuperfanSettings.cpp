/*
 * Looks up superfan settings through a function that constructing a SuperfanSettingsSource
 * registers; until then, Of returns default settings.
 */
#include "game/customers/public/SuperfanSettings.h"

namespace corvane::customers {

namespace {

SuperfanSettingsSource::Read source = nullptr;

}  // namespace

SuperfanSettingsSource::SuperfanSettingsSource(Read read) { source = read; }

SuperfanSettings SuperfanSettingsSource::Of(level::SuperfanType type) {
    return source ? source(type) : SuperfanSettings{};
}

}  // namespace corvane::customers
