#pragma once

#include <optional>
#include <set>

#include "game/calendar/core/CalendarRecord.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/core/Core.h"
#include "game/core/level/LevelData.h"
#include "game/level/public/LevelStatus.h"

namespace corvane::calendar {

/// The calendar cell chosen for play. Kept by value: the screen that showed it is gone while the
/// waves play.
struct SelectedDay {
    DayKey key = 0;
    int dayIndex = 0;  ///< 1 to 30
    unsigned worldId = 1;
    unsigned restaurantId = 1;
};

/// The heart of the calendar mode: the player's calendar, the chosen day and its next wave. It
/// lives for the whole run, so the day survives every scene the waves are played in.
class KVRManager : public Singleton<KVRManager> {
public:
    static constexpr int kMaxDays = 30;
    static constexpr int kUpgradeOptionsCount = 3;

    KVRManager();

    /// Reads the calendar once the server's time is known, and dates it: a new date forgets the
    /// day's waves, a calendar 30 days old starts over. Does nothing without the time.
    void Initialise();
    bool IsInitialized() const { return isInitialized; }
    /// The mode is open: its restaurant and level are reached, and the calendar is read.
    bool IsUnlocked() const;

    KVRData& Data() const { return *kvrRecord; }
    void SaveData() const { kvrRecord.Save(); }
    /// Today's key, with the testers' offset; never before the day the calendar last stood at,
    /// nor before its day 1.
    DayKey Today() const;
    static DayKey KeyOf(engine::DateTime date);
    static engine::DateTime DateOf(DayKey key);

    void Select(const SelectedDay& day);
    const SelectedDay& Selected() const { return selected; }
    /// Null while the chosen day has no progress.
    KVRProgress* DayProgress() const;
    /// Makes the chosen day's progress with this restaurant if it has none; saves.
    void LoadKVR(unsigned world, unsigned restaurant);
    /// Forgets the chosen day's waves, upgrades and carried boosters.
    void ForgetDayProgress();

    int GetCurrentWave() const;
    int MaxWaves() const;
    bool IsAnyWaveLeft() const { return GetCurrentWave() < MaxWaves(); }
    /// Only while a wave of the mode plays.
    bool IsBossWave() const;
    /// The wave to play, the last one for a wave past the end; null for a day without waves.
    const level::LevelData* GetWaveData() const;
    /// What the next wave may offer: the last list for a wave past the end.
    std::vector<KVRUpgradeItem> CurrentWaveUpgradeData() const;

    Shared<upgrades::UpgradeItem> TryGetUpgradeItem(std::string_view id) const;
    /// True for an item that the day does not have.
    bool IsMaxLevel(std::string_view id) const;
    void Upgrade(std::string_view id);
    void AddBoostersToSelectedDay(persistence::BoosterTypes type);
    std::vector<persistence::BoosterTypes> GetBoostersForSelectedDay() const;
    /// Enables the boosters that the day carries, at no cost, and from then on notes those that
    /// the wave enables and still holds.
    void OnWaveStart();
    /// The day keeps what the won wave held.
    void OnWaveWin();

    /// Counts a won wave; at the last one the day is completed and its reward claimed, in the
    /// same save. Answers whether the day is now complete.
    bool OnWaveCompleted();
    bool DidCompleteSelectedWave() const;
    int CompleteDayCount() const { return Data().CompleteDayCount(); }
    int WaveRestartCost() const;
    /// The number that analytics know the chosen day's restaurant by.
    unsigned AnalyticsRestaurantId() const;
    /// A day event of analytics: the day, a wave, `third` and the restaurant, after `texts`.
    void SendDayEvent(std::string name, std::vector<std::string> texts, int wave,
                      int third = 0) const;
    /// Tells analytics of the trophies that a day's gift holds.
    void TellDayTrophies(const std::string& rewardId) const;
    /// Tells analytics of the money that a day's gift holds, in the step that claims it, as its
    /// screen shows it back on the map: from the story's place, with the wallet as the whole step
    /// leaves it.
    void TellDayMoney(const std::string& rewardId) const;

    /// Plays the chosen day's next wave in its restaurant; the story's restaurant comes back when
    /// the mode is left.
    void PlayWave();
    void LeaveMode();
    /// Keeps gems just paid to play, to give back unless a wave starts. Called where they are
    /// spent, so that the spending and the promise are saved together.
    void HoldRefund(int gems);
    /// Gives back the gems held for a wave that did not start, with their mark, once.
    void RefundUnplayed();
    /// The chosen day's next wave is paid for until it ends; see `KVRProgress::isWavePaid`.
    void MarkWavePaid();
    /// A lost wave's end is owed from the step that records the loss: it is told when the player
    /// leaves the wave, or at the next launch after a kill, once; played on or again, it is not.
    static void TellLostWave();
    static void ForgetLostWave();
    bool IsWavePaid() const;
    bool IsPlaying() const;

    /// The upgrade picked for the coming wave; kept by the day only when the wave is won.
    std::string pendingUpgrade;
    bool didWinLastWave = false;
    /// The last won wave ended its day, or the day was complete already.
    bool isDayOverAtLastWin = false;
    /// The map opens the calendar by itself once a run, and after a day has been left.
    bool isKvrPopupShown = false;
    bool returnToCalendar = false;
    /// A finished day whose screen the map has yet to show.
    std::optional<int> completedDayToShow;

private:
    void OnCacheUpgradeValues();
    /// In the grant of a won wave: the pick, the wave and at the last one the day's reward.
    void SettleWonWave();
    void OnLevelStatus(const level::UpdateLevelStatusSignal& status);
    void OnWaveQuery(struct WaveQuery& query) const;
    void FillDayItems(KVRProgress& progress) const;

    SelectedDay selected;
    std::set<persistence::BoosterTypes> boostersToBeAddedOnWaveWin;
    bool isInitialized = false;
    std::optional<std::pair<unsigned, unsigned>> storyRestaurant;
};

}  // namespace corvane::calendar
