/*
 * Keeps a stored decision on whether customers wait longer, shorter or as configured, and rolls
 * their wait time by it. The static setters write the decision into a record that all instances
 * share; GetWaitTimeForLevel reads it when a wait time is asked for. This class is registered as
 * the game's ILevelWaitTimeResolver.
 */
#include "game/level/difficulty/DDAWaitTimeResolver.h"

#include "game/level/difficulty/DDAFirebaseAsset.h"
#include "game/level/public/LevelRandom.h"
#include "game/persistence/Record.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::level {

REGISTER(DDAFirebaseAsset);

ENUM(DDAWaitTimeState, None, Increased, Decreased);

namespace {

struct DDAWaitTime {
    DDAWaitTimeState waitTimeState = DDAWaitTimeState::None;
    float currentIncreasePercentage = 0;
    float currentDecreasePercent = 0;
    FIELDS(waitTimeState, currentIncreasePercentage, currentDecreasePercent)
};
const persistence::Record<DDAWaitTime> record{"DDA_WAIT_TIME"};

// Saves the record as it stands, so callers put their percentage in before they call this.
void Store(DDAWaitTimeState state) {
    record->waitTimeState = state;
    record.Save();
}

const persistence::GameModule module(
    {.name = "DynamicDifficulty", .registerServices = [] {
         DependencyResolver::Register<ILevelWaitTimeResolver, DDAWaitTimeResolver>();
     }});

}  // namespace

void DDAWaitTimeResolver::IncreaseWaitTimeForNextLevelBy(float percent) {
    record->currentIncreasePercentage = percent;
    Store(DDAWaitTimeState::Increased);
}

void DDAWaitTimeResolver::DecreaseWaitTimeForNextLevelBy(float percent) {
    record->currentDecreasePercent = percent;
    Store(DDAWaitTimeState::Decreased);
}

// The old percentages stay in the record, but state None keeps them from being applied.
void DDAWaitTimeResolver::ResetWaitTimeDDA() { Store(DDAWaitTimeState::None); }

float DDAWaitTimeResolver::DecreasePercentFor(const LevelData& level) {
    const auto settings = DDAFirebaseAsset::Get();
    return IsItPinchLevel(level) ? settings->WinWaitTimeDecreasePercentForPinchLevel
                                 : settings->WinWaitTimeDecreasePercentForNormalLevel;
}

float DDAWaitTimeResolver::GetWaitTimeForLevel(const LevelData& level) {
    const auto [least, most] = level.waitTime;
    const DDAWaitTimeState state = record->waitTimeState;
    if (state == DDAWaitTimeState::None)
        return static_cast<float>(LevelRandom().Range(least, most + 1));

    // The percentage applied is the configuration's of now; the record notes it, unsaved.
    float percent = 0;
    if (state == DDAWaitTimeState::Increased) {
        percent = record->currentIncreasePercentage =
            DDAFirebaseAsset::Get()->LoseWaitTimeIncreasePercentage;
    } else {
        // The record holds the cut as a positive number; the sign is turned only for the factor.
        percent = -(record->currentDecreasePercent = DecreasePercentFor(level));
    }
    // With a wait of 20 to 30, an increase of 10 percent gives the factor 1.1 and bounds of 22 and
    // 34; a decrease of 10 gives 0.9, and 18 and 28. The 1 is added after scaling, so the
    // percentage does not change it.
    const float factor = 1 + percent / 100;
    return LevelRandom().Range(static_cast<float>(least) * factor,
                               static_cast<float>(most) * factor + 1);
}

}  // namespace corvane::level
