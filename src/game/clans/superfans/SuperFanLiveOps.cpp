/*
 * Answers lookups over the superfan settings that the services deliver: rows by character or name,
 * kitchen rows by level type, and the weighted draw of a gifted superfan. ForCustomers gathers
 * some of these rows into the plain settings that the customers' code takes, and is handed over
 * through a static source object. The lookups return pointers into the settings' own lists, or
 * null when no row fits.
 */
#include "game/clans/public/SuperFanLiveOps.h"

#include <algorithm>

#include "engine/support/Strings.h"
#include "game/customers/public/SuperfanSettings.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::clans {

REGISTER(SuperFanLiveOps);

namespace {

/// What a level's customers need of the settings: where the superfan comes, and its perk.
customers::SuperfanSettings ForCustomers(level::SuperfanType type) {
    const auto settings = persistence::DataController<SuperFanLiveOps>::Data();
    // Values whose row is missing keep the defaults of SuperfanSettings, as each lookup may answer
    // null.
    customers::SuperfanSettings answer;
    if (const auto* row = settings->ConfigOf(type)) {
        answer.entries = {row->minEntryIndex, row->maxEntryIndex};
    }
    // The perk's row is found by the performer's name, "Beatboxer" or "Mimer".
    if (const auto* row = settings->GetSuperFanConfigData(EnumName(type))) {
        answer.affectedCustomers = row->affectedCustomersCount;
    }
    if (const auto* timed = settings->KitchenConfig("timer", RangeFormatType::Percentage)) {
        answer.timedLevelPercent = timed->customerSpawnValue;
    }
    if (const auto* tutorial = settings->KitchenConfig("ftue", RangeFormatType::Index)) {
        answer.tutorialEntry = tutorial->customerSpawnValue;
    }
    answer.beatboxerPauseSeconds = settings->beatBoxerBenefitResumeTimeInSeconds;
    return answer;
}

// Constructing this object at start-up is what offers ForCustomers to the customers' code; nothing
// here calls it by name.
const customers::SuperfanSettingsSource source(ForCustomers);

}  // namespace

const SuperFanConfigData* SuperFanLiveOps::ConfigOf(level::SuperfanType type) const {
    const auto found =
        std::ranges::find(superFanConfigData, type, &SuperFanConfigData::characterId);
    return found == superFanConfigData.end() ? nullptr : &*found;
}

const SuperFanConfigData* SuperFanLiveOps::GetSuperFanConfigData(
    std::string_view characterName) const {
    // Both sides are lowered, so "Mimer" finds a row named "mimer".
    const std::string wanted = engine::ToLower(std::string(characterName));
    const auto found = std::ranges::find_if(
        superFanConfigData, [&](const auto& row) { return engine::ToLower(row.name) == wanted; });
    return found == superFanConfigData.end() ? nullptr : &*found;
}

const SuperFanKitchenConfig* SuperFanLiveOps::KitchenConfig(std::string_view levelType,
                                                            RangeFormatType format) const {
    const auto found =
        std::ranges::find(superfanKitchenConfigs, levelType, &SuperFanKitchenConfig::levelType);
    // The first row of the level type decides: if its format differs from the one asked for, the
    // answer is null and no later row is tried.
    const bool fits = found != superfanKitchenConfigs.end() && found->rangeFormatType == format;
    return fits ? &*found : nullptr;
}

// The roll for GiftedCharacter belongs in 0 to this total less one. Both methods skip inactive
// entries and count negative weights as 0, and must go on agreeing on that.
int SuperFanLiveOps::GiftingWeightTotal() const {
    int total = 0;
    for (const auto& entry : superfanGiftingConfigs) {
        if (entry.Active) total += std::max(entry.ProbabilityPercentage, 0);
    }
    return total;
}

int SuperFanLiveOps::GiftedCharacter(int roll) const {
    int runningTotal = 0;
    for (const auto& entry : superfanGiftingConfigs) {
        if (!entry.Active) continue;
        // With active weights 50 and 20, rolls 0 to 49 take the first entry and 50 to 69 the
        // second; a roll of 70 falls through to the default. An entry of weight 0 never raises the
        // total past the roll and so is never drawn.
        runningTotal += std::max(entry.ProbabilityPercentage, 0);
        if (runningTotal > roll) return entry.CharacterId;
    }
    return defaultSuperfanId;
}

}  // namespace corvane::clans
