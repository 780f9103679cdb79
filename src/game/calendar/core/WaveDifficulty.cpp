/*
 * Sets how long a customer waits in a calendar wave from the player's record of completed and
 * unfinished days. For each request, the resolver first gets a state from the settings, the
 * record, the chosen day and the wave, then turns that state into a range of seconds and draws
 * from it. When no range comes back, it draws from the level's own wait times instead. Nothing is
 * stored between requests, so a change in the record or the chosen day counts from the next
 * customer.
 */
#include "game/calendar/core/WaveDifficulty.h"

#include "game/calendar/core/KVRManager.h"
#include "game/level/public/LevelWaitTimeResolver.h"

namespace corvane::calendar {

REGISTER(KVRDynamicDifficulty);

namespace {

constexpr char kLogTag[] = "KVR DDA";

/// The calendar's customers wait as the player's record says.
class WaveWaitTimeResolver : public level::ModeWaitTimeResolver {
public:
    WaveWaitTimeResolver() : ModeWaitTimeResolver(level::LevelMode::CalendarWave) {}

    float GetWaitTimeForLevel(const level::LevelData& level) override {
        const auto settings = Resources::Only<KVRDynamicDifficulty>();
        auto& manager = KVRManager::Me();
        const DDAWaitTimeState state =
            settings ? DifficultyState(*settings, manager.Data(), manager.Selected().key,
                                       manager.IsBossWave())
                     : DDAWaitTimeState::Default;
        Log::Debug(kLogTag, Format("GetWaitTimeForLevel - Applying {0} Wait Time Logic", state));
        const auto range =
            settings ? PatienceRangeOf(*settings, manager.Data(), level, state) : std::nullopt;
        // Reached without settings, with an untipped state, or when no configured range holds the
        // count of days; the draw then uses whole numbers, unlike the fractional one below.
        if (!range) {
            return static_cast<float>(
                Random::Stream("calendar").Range(level.waitTime.Min, level.waitTime.Max + 1));
        }
        const float seconds = Random::Stream("calendar").Range(range->first, range->second);
        Log::Debug(kLogTag, Format("Wait Time created for customer : {0} :: {1}", state, seconds));
        return seconds;
    }
};
WaveWaitTimeResolver resolver;

int CompletedDays(const KVRData& data) { return data.CompleteDayCount(); }
// Counts days, not tries: a day with five attempts adds one.
int UnfinishedDays(const KVRData& data) { return static_cast<int>(data.attemptedDays.size()); }

}  // namespace

DDAWaitTimeState DifficultyState(const KVRDynamicDifficulty& settings, const KVRData& data,
                                 DayKey day, bool isBossWave) {
    if (settings.killSwitch) return DDAWaitTimeState::Default;
    const auto attempts = data.attemptedDays.find(day);
    // The limit itself still passes: with a threshold of 3, a stored count of 3 goes on and 4
    // gives the plain range.
    if (attempts != data.attemptedDays.end() &&
        attempts->second > settings.resetThresholdAttempts) {
        return DDAWaitTimeState::Default;
    }
    if (isBossWave && !settings.includeBossWave) return DDAWaitTimeState::Default;
    // With 4 days completed and 2 unfinished, patience drops; equal counts fall through to the
    // plain range.
    if (UnfinishedDays(data) < CompletedDays(data)) return DDAWaitTimeState::Decreased;
    if (CompletedDays(data) < UnfinishedDays(data)) return DDAWaitTimeState::Increased;
    return DDAWaitTimeState::Default;
}

std::optional<std::pair<float, float>> PatienceRangeOf(const KVRDynamicDifficulty& settings,
                                                       const KVRData& data,
                                                       const level::LevelData& level,
                                                       DDAWaitTimeState state) {
    const auto least = static_cast<float>(level.waitTime.Min);
    const auto most = static_cast<float>(level.waitTime.Max);
    const bool isIncreased = state == DDAWaitTimeState::Increased;
    if (!isIncreased && state != DDAWaitTimeState::Decreased) return std::nullopt;
    // The larger count itself is looked up, not the lead: 5 unfinished against 2 completed
    // searches for 5.
    const int days = isIncreased ? UnfinishedDays(data) : CompletedDays(data);
    const auto& ranges = isIncreased ? settings.incrementRanges : settings.reductionRanges;
    // Both ends are inclusive and the first match wins, so the order matters where ranges overlap.
    for (const PatienceRange& range : ranges) {
        if (days < range.minDays || days > range.maxDays) continue;
        const float share = (isIncreased ? 1 : -1) * range.percentage / 100;
        // For waits of 10 to 20 and 25 percent, a decrease gives 7.5 to 16 and an increase 12.5 to
        // 26; the added second is not scaled.
        const std::pair patience{least + share * least, most + share * most + 1};
        Log::Debug(kLogTag, Format("Default Min Wait Time {0} :: Default Max Wait Time {1}",
                                   patience.first, patience.second));
        return patience;
    }
    Log::Warning(kLogTag, "No patience range found for the current track count.");
    return std::nullopt;
}

}  // namespace corvane::calendar
