/*
 * Runs the calendar mode around one saved record and one selected day. `Select` picks the day,
 * `LoadKVR` gives it a progress entry, `PlayWave` switches the game to its restaurant and to the
 * calendar's level mode, and `LeaveMode` switches back to the story. In between, level signals
 * drive the progress: a win is settled through `SettleWonWave`, a loss through `OnLevelStatus`.
 * Most methods reach the day through `DayProgress()`, which is null until the day has an entry.
 * `Initialise` has to succeed before the calendar counts as unlocked, and handles the change of
 * date.
 */
#include "game/calendar/core/KVRManager.h"
#include "game/analytics/public/AnalyticsSignals.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "game/account/public/AccountSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/IClanSystem.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/level/public/LevelStatus.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::calendar {

namespace {

using level::LevelMode;
using Progress = level::LevelProgressManager;

// A plain function, so that its address can be given to `waveSource` below. It yields null while
// the selected day has no progress.
const level::LevelData* CurrentWaveData() { return KVRManager::Me().GetWaveData(); }

/// The day's own items answer for the kitchen while a wave plays.
class DayItems : public upgrades::ModeUpgradeItems {
public:
    Shared<upgrades::UpgradeItem> TryGetUpgradeItem(std::string_view id) override {
        return KVRManager::Me().TryGetUpgradeItem(id);
    }

protected:
    bool IsPlaying() const override { return KVRManager::Me().IsPlaying(); }
};
const DayItems dayItems;

const level::ModeLevelSource waveSource(LevelMode::CalendarWave, &CurrentWaveData);
// A day's reward is told in the step that claims it; its popup adds nothing.
constexpr char kDayRewardSource[] = "kvr_day_reward";
const economy::RewardSource dayReward(kDayRewardSource, kDayRewardSource);
/// Names what is owed of a lost wave's end until the player leaves it.
constexpr char kLostWaveEnd[] = "calendar_wave_lost";

// Gems held for a day that a kill kept from starting come back as the next launch reaches the
// map, once what tells of money is there to hear of them, not as the launch wakes the modules.
const persistence::GameModule module({.name = "Calendar",
                                      .forceResolve = [] { KVRManager::Me().Initialise(); }});

/// A new date forgets the waves of the days before, their upgrades, boosters and all, but each
/// keeps the restaurant it was first given.
KVRCurrentProgress ForgetWaves(const KVRCurrentProgress& before) {
    // Creates fresh entries and copies only the restaurant, so a day at wave 4 goes back to wave 0
    // with no items; `FillDayItems` fills them again at the next play. `currentDate` stays 0 here,
    // and `Initialise` sets it afterwards.
    KVRCurrentProgress after;
    for (const auto& [day, progress] : before.progress) {
        after.progress[day].worldId = progress.worldId;
        after.progress[day].restaurantId = progress.restaurantId;
    }
    return after;
}

}  // namespace

int KVRData::CompleteDayCount() const {
    return static_cast<int>(
        std::ranges::count_if(status, [](const auto& day) { return day.second; }));
}

KVRManager::KVRManager() {
    SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(this, [this] {
        // The refund goes first, because `Initialise` may replace the whole record when the
        // calendar has run out, and the gems held in it would go too.
        RefundUnplayed();
        Initialise();
    });
    SignalManager::Subscribe(this, &KVRManager::OnLevelStatus);
    SignalManager::Subscribe<level::LevelEndGrantSignal>(
        this, [this](const level::LevelEndGrantSignal& end) {
            if (end.isWon && IsPlaying()) SettleWonWave();
        });
    SignalManager::Subscribe<flow::WorldMapResumedSignal>(this, [this] { Initialise(); });
    SignalManager::Subscribe<kitchen::CacheUpgradeValuesSignal>(this,
                                                                &KVRManager::OnCacheUpgradeValues);
    SignalManager::Subscribe<WaveQuery>(this, [this](WaveQuery& query) { OnWaveQuery(query); });
    // Boosters are only gathered during the wave. They join the day's own list when the wave is
    // won, so one that is deactivated before then is not carried on.
    SignalManager::Subscribe<level::EnabledBoosterSignal>(
        this, [this](const level::BoosterSignal& booster) {
            if (IsPlaying()) boostersToBeAddedOnWaveWin.insert(booster.BoosterType);
        });
    SignalManager::Subscribe<level::DeactivatedBoosterSignal>(
        this, [this](const level::BoosterSignal& booster) {
            boostersToBeAddedOnWaveWin.erase(booster.BoosterType);
        });
    SignalManager::Subscribe<level::LevelTitleQuery>(this, [this](level::LevelTitleQuery& query) {
        if (IsPlaying()) {
            // Waves count from 0 inside and from 1 on screen: the first of 5 is shown as 1 and 5.
            query.title = core::Localize("KVRPreBoosterTitle", GetCurrentWave() + 1, MaxWaves());
        }
    });
    // Reaches the file with the next save, as the attempts do.
    SignalManager::Subscribe<WaveAttemptsSignal>(this, [this](const WaveAttemptsSignal& attempts) {
        if (KVRProgress* progress = DayProgress()) progress->attemptNo = attempts.attemptNo;
    });
    SignalManager::Subscribe<customers::CustomerLookQuery>(
        this, [this](customers::CustomerLookQuery& query) { query.onlyBubbles = IsBossWave(); });
    SignalManager::Subscribe<CalendarOpenQuery>(
        this, [this](CalendarOpenQuery& query) { query.isOpen = IsUnlocked(); });
}

// Drops the time of day, so every moment of one date gives the same key.
DayKey KVRManager::KeyOf(engine::DateTime date) {
    return static_cast<DayKey>((date.Date() - engine::DateTime::UnixEpoch()).TotalSeconds());
}

engine::DateTime KVRManager::DateOf(DayKey key) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(key));
}

DayKey KVRManager::Today() const {
    const int offset = Preferences::GetInt(kTestDaysPreference);
    // The test offset moves the date by whole days, but a negative one cannot take the calendar
    // back past the dates in the record, because of the `max` below.
    const DayKey clockDay = KeyOf(ServerTime::OptionBasedTime().Date().AddDays(offset));
    // A clock put back keeps the calendar on the day it last stood at, and never before its day
    // 1: the day in progress keeps its waves, a missed day keeps its price, and a finished day
    // stays finished.
    const KVRData& data = Data();
    return std::max({clockDay, data.currentProgress.currentDate, data.startDate});
}

// May be called often: it does nothing before the server time is known, and returns early once it
// has run for the current date.
void KVRManager::Initialise() {
    if (!account::DidFetchServerTime()) return;
    KVRData& data = Data();
    const DayKey today = Today();
    const bool isNewDate = data.currentProgress.currentDate != today;
    if (isInitialized && !isNewDate) return;
    if (data.HasUserOpenedKVR()) {
        if (isNewDate) data.currentProgress = ForgetWaves(data.currentProgress);
        // Day 1 is the start date itself, so the calendar is over once `kMaxDays` full days have
        // passed since it. The whole record then starts anew, and `startDate` is 0 again until the
        // calendar is next opened.
        if ((DateOf(today) - DateOf(data.startDate)).TotalHours() / 24 >= kMaxDays) {
            Preferences::SetInt(kTestDaysPreference, 0);
            data = KVRData{};
        }
    }
    // Asked again instead of reusing `today`: after a reset the test offset is 0 and the old dates
    // no longer hold the result back. The earlier value would pin the new record to the shifted
    // date.
    data.currentProgress.currentDate = Today();
    SaveData();
    isInitialized = true;
}

bool KVRManager::IsUnlocked() const {
    if (!isInitialized) return false;
    const auto settings = KVRCommonData::Get();
    const auto world = static_cast<unsigned>(settings->triggerWorld);
    const auto restaurant = static_cast<unsigned>(settings->triggerRestaurant);
    // Reaching the restaurant is not enough; its level must have come far enough as well.
    return Progress::GetLastUnlockedRestaurant() >= Progress::GetRestaurantId(world, restaurant) &&
           static_cast<int>(Progress::GetLevel(world, restaurant)) >= settings->triggerLevel;
}

// Later calls find their progress through this selection, so changing it changes which day is
// played, upgraded and completed.
void KVRManager::Select(const SelectedDay& day) { selected = day; }

// Points into the record's map. The pointer is good until the entry is erased or the map replaced,
// as `ForgetDayProgress` and a new date in `Initialise` do, so fetch it again rather than keep it.
KVRProgress* KVRManager::DayProgress() const {
    auto& progress = Data().currentProgress.progress;
    const auto found = progress.find(selected.key);
    return found == progress.end() ? nullptr : &found->second;
}

void KVRManager::LoadKVR(unsigned world, unsigned restaurant) {
    // A day that has progress keeps its restaurant and waves; the arguments then have no effect.
    if (!DayProgress()) {
        KVRProgress fresh;
        fresh.worldId = static_cast<int>(world);
        fresh.restaurantId = static_cast<int>(restaurant);
        Data().currentProgress.progress[selected.key] = std::move(fresh);
    }
    SaveData();
}

// Only the progress goes. The day's completion and its count of plays are kept apart and stay.
void KVRManager::ForgetDayProgress() {
    Data().currentProgress.progress.erase(selected.key);
    SaveData();
}

// 0 stands both for the first wave and for a day without progress.
int KVRManager::GetCurrentWave() const {
    const KVRProgress* progress = DayProgress();
    return progress ? progress->currentWave : 0;
}

// At least 1, so a day needs a win to end whatever the settings say, and the boss wave's index
// cannot be negative.
int KVRManager::MaxWaves() const { return std::max(1, KVRCommonData::Get()->maxWave); }

bool KVRManager::IsBossWave() const {
    return level::CurrentLevelMode() == LevelMode::CalendarWave &&
           GetCurrentWave() >= MaxWaves() - 1;
}

const level::LevelData* KVRManager::GetWaveData() const {
    const KVRProgress* progress = DayProgress();
    if (!progress) return nullptr;
    const auto& waves = LevelDataOf(progress->worldId, progress->restaurantId).levelsData;
    if (waves.empty()) return nullptr;
    // Waves beyond the list repeat its last entry: with 4 entries, wave 6 plays index 3.
    return &waves[std::min<std::size_t>(progress->currentWave, waves.size() - 1)];
}

std::vector<KVRUpgradeItem> KVRManager::CurrentWaveUpgradeData() const {
    const KVRProgress* progress = DayProgress();
    if (!progress) return {};
    const auto& lists = LevelDataOf(progress->worldId, progress->restaurantId).recommendedUpgrades;
    if (lists.empty()) return {};
    // Clamped to its own list, which may differ in length from the list of waves.
    return lists[std::min<std::size_t>(progress->currentWave, lists.size() - 1)].upgradeItems;
}

Shared<upgrades::UpgradeItem> KVRManager::TryGetUpgradeItem(std::string_view id) const {
    const KVRProgress* progress = DayProgress();
    return progress ? progress->details.TryGetUpgradeItem(id) : Shared<upgrades::UpgradeItem>();
}

bool KVRManager::IsMaxLevel(std::string_view id) const {
    const auto item = TryGetUpgradeItem(id);
    // An item the day does not hold counts as being at its top level, so a draw that leaves those
    // out leaves it out too.
    return !item || item->IsMaxLevel();
}

// The item is shared with the day's progress, so raising it here changes the record that is then
// saved.
void KVRManager::Upgrade(std::string_view id) {
    const auto item = TryGetUpgradeItem(id);
    if (!item || item->IsMaxLevel()) return;
    ++item->currentUpgrade;
    SaveData();
}

void KVRManager::AddBoostersToSelectedDay(persistence::BoosterTypes type) {
    KVRProgress* progress = DayProgress();
    // Keeps each type at most once, and refuses outside a calendar wave.
    if (!IsPlaying() || !progress || std::ranges::count(progress->activeBoosters, type)) return;
    progress->activeBoosters.push_back(type);
    SaveData();
}

std::vector<persistence::BoosterTypes> KVRManager::GetBoostersForSelectedDay() const {
    const KVRProgress* progress = DayProgress();
    return progress ? progress->activeBoosters : std::vector<persistence::BoosterTypes>{};
}

// Switches on the boosters carried over from earlier waves. The set is cleared after the signals,
// so anything they put in it is dropped and it gathers only what is enabled later in this wave.
// The loop runs over a copy of the day's list.
void KVRManager::OnWaveStart() {
    for (const auto type : GetBoostersForSelectedDay()) {
        Fire(level::EnableBoosterSignal{{type, true}});
    }
    boostersToBeAddedOnWaveWin.clear();
}

// The upgrade picked before the wave takes effect only with the win, and the exchange makes sure
// it is applied once. Boosters have to be added while the calendar mode is still on, since
// `AddBoostersToSelectedDay` refuses otherwise.
void KVRManager::SettleWonWave() {
    if (const std::string picked = std::exchange(pendingUpgrade, ""); !picked.empty()) {
        Upgrade(picked);
    }
    OnWaveWin();
    isDayOverAtLastWin = OnWaveCompleted();
}

void KVRManager::OnWaveWin() {
    for (const auto type : std::exchange(boostersToBeAddedOnWaveWin, {})) {
        AddBoostersToSelectedDay(type);
    }
}

void KVRManager::TellDayTrophies(const std::string& rewardId) const {
    // Told in the grant that gives them, whose save holds what analytics hears until it is safe;
    // the house's acceptance of them is then not told again.
    auto* clans = DependencyResolver::Resolve<clans::IClanSystem>();
    // Includes the day just finished, because `OnWaveCompleted` marks it before it calls this.
    const auto days = static_cast<double>(CompleteDayCount());
    int trophies = 0;
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (reward.type != economy::RewardType::Trophies) continue;
        const int lifetime = clans ? clans->Data().TotalTrophiesCollectedLifetime : 0;
        const auto quantity = static_cast<double>(reward.Quantity);
        // For 20 trophies on the third completed day, with a lifetime count of 100, the numbers
        // are 20, 60 and 120. Without a clan system the lifetime count is taken as 0.
        Fire(analytics::CustomAWSAnalytics{
            "trophy_sourced",
            {"event_kvr", "", "", "", ""},
            {quantity, quantity * days, static_cast<double>(lifetime + reward.Quantity), 0, 0}});
        analytics::ZAVEventsManager::TrackEvent("trophy_sourced",
                                                {{"trophy_count", reward.Quantity}});
        trophies += reward.Quantity;
    }
    if (trophies > 0) Fire(clans::TrophiesToldByTheirFeatureSignal{trophies});
}

void KVRManager::TellDayMoney(const std::string& rewardId) const {
    const auto day = static_cast<double>(selected.dayIndex);
    const auto days = static_cast<double>(CompleteDayCount());
    const auto dayRestaurant = static_cast<double>(AnalyticsRestaurantId());
    // The wave is played in the day's restaurant; the gift opens back in the story's.
    const auto [world, restaurant] = storyRestaurant.value_or(
        std::pair{Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant()});
    const analytics::Whereabouts story{world, restaurant, Progress::GetLevel(world, restaurant)};
    // Captures by value because it may run later, at the commit, when the selected day or the
    // remembered story restaurant may have changed.
    const auto tell = [=] {
        const analytics::ToldFrom map(story);
        for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
            const auto currency = economy::CurrencyTypeOf(reward.type);
            // Its trophies are told on their own.
            if (!currency || reward.type == economy::RewardType::Trophies) continue;
            const auto quantity = static_cast<double>(reward.Quantity);
            // Cash is reported with the story's place and level, the other currencies with the
            // calendar's day, the days completed and the day's restaurant.
            if (*currency == persistence::CurrencyTypes::CashCurrency) {
                Fire(analytics::CustomCurrencyAnalyticsValues{
                    *currency,
                    {"KVR"},
                    {quantity, static_cast<double>(story.WorldId()),
                     static_cast<double>(story.RestaurantId()), static_cast<double>(story.level)}});
                continue;
            }
            Fire(analytics::CustomCurrencyAnalyticsValues{
                *currency, {kDayRewardSource}, {quantity, day, days, dayRestaurant}});
        }
    };
    // Outside a transaction there is no commit to wait for, and the report goes out at once.
    if (!persistence::BeforeCommit(tell)) tell();
}

// Returns true when the day is finished, whether by this wave or earlier, so replaying a finished
// day gives true after every wave. The reward and the day's events belong to the first completion
// alone.
bool KVRManager::OnWaveCompleted() {
    KVRProgress* progress = DayProgress();
    if (!progress) return false;
    // Raised before any event is sent, so a won wave is reported by the number of waves won:
    // winning index 2 sends 3.
    const int wave = ++progress->currentWave;
    progress->isWavePaid = false;
    // At least, not exactly: a day whose remote wave count shrank must still end.
    const bool isDayComplete = wave >= MaxWaves() && !DidCompleteSelectedWave();
    if (isDayComplete) {
        // Has to come before the reward and the events, which count the completed days and must
        // include this one.
        Data().status[selected.key] = true;
        Data().attemptedDays.erase(selected.key);
        const std::string reward = KVRCommonData::Get()->rewardForTheDay;
        if (!reward.empty()) {
            economy::ClaimRewards({.rewardId = reward,
                                   .source = kDayRewardSource,
                                   .rewardBoxId = "bronze",
                                   .claim = Format("day {0}", selected.key)});
            TellDayTrophies(reward);
            TellDayMoney(reward);
        }
        completedDayToShow = selected.dayIndex;
        ++persistence::gameDataRecord->analyticsData.kvrWinCountTotal;
        persistence::gameDataRecord.Save();
        SendDayEvent("day_event_end", {"completed"}, wave, CompleteDayCount());
    }
    // Saved before the signals, so their listeners meet a record that is already complete.
    SaveData();
    if (isDayComplete) Fire<KVRDayCompleteSignal>();
    SendDayEvent("wave_complete", {"success"}, wave);
    // Qualified with the namespace because the bare name would mean this method, not the signal.
    Fire<calendar::OnWaveCompleted>();
    return isDayComplete || DidCompleteSelectedWave();
}

// Looks the day up with `find`, as indexing would add a false entry to a map meant to hold only
// completed days.
bool KVRManager::DidCompleteSelectedWave() const {
    const auto found = Data().status.find(selected.key);
    return found != Data().status.end() && found->second;
}

int KVRManager::WaveRestartCost() const { return KVRCommonData::Get()->waveRestartCost; }

unsigned KVRManager::AnalyticsRestaurantId() const {
    const KVRProgress* progress = DayProgress();
    // The restaurant stored with the day's progress takes precedence; the selected one serves
    // until there is progress.
    const auto restaurant =
        progress ? static_cast<unsigned>(progress->restaurantId) : selected.restaurantId;
    return analytics::ToRestaurantId(selected.worldId, restaurant);
}

// The numbers always go out as day, wave, `third`, restaurant. The end of a day passes the count
// of completed days as `third`.
void KVRManager::SendDayEvent(std::string name, std::vector<std::string> texts, int wave,
                              int third) const {
    Fire(analytics::KvrAnalyticsSignal{
        std::move(name),
        std::move(texts),
        {static_cast<double>(selected.dayIndex), static_cast<double>(wave),
         static_cast<double>(third), static_cast<double>(AnalyticsRestaurantId())}});
}

void KVRManager::FillDayItems(KVRProgress& progress) const {
    // Filled only once, so upgrades bought in earlier waves survive into the next.
    if (!progress.details.upgradeItemsCollection.empty()) return;
    for (auto& item : level::Levels().UpgradeItemsData()) {
        item.currentState = upgrades::UpgradeState::Buy;
        // The day gets its own copies, so raising their levels does not raise the items they were
        // taken from.
        progress.details.upgradeItemsCollection.push_back(MakeShared<upgrades::UpgradeItem>(item));
    }
}

void KVRManager::PlayWave() {
    KVRProgress* progress = DayProgress();
    if (!progress) return;
    // Remembered at the first wave only. By the second, the current restaurant is already the
    // day's, and saving that would lose the way back to the story.
    if (!storyRestaurant) {
        storyRestaurant = {Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant()};
    }
    Progress::UpdateRestaurant(progress->worldId, progress->restaurantId, false);
    FillDayItems(*progress);
    ++Data().attemptedDays[selected.key];
    SaveData();
    // The mode changes last: from here `IsPlaying()` is true and the kitchen asks for the day's
    // items, which are in place by now.
    level::SetLevelMode(LevelMode::CalendarWave);
}

// Clears a picked upgrade whose wave was not won, so it cannot be applied to a later win. The
// story restaurant is restored only if `PlayWave` remembered one, so a second call leaves the
// restaurant alone.
void KVRManager::LeaveMode() {
    pendingUpgrade.clear();
    didWinLastWave = false;
    if (const auto story = std::exchange(storyRestaurant, std::nullopt)) {
        Progress::UpdateRestaurant(story->first, story->second, false);
    }
    level::SetLevelMode(LevelMode::Normal);
}

// True guarantees that `DayProgress()` is not null, and callers use the pointer without testing it
// again.
bool KVRManager::IsPlaying() const {
    return level::CurrentLevelMode() == LevelMode::CalendarWave && DayProgress();
}

void KVRManager::OnCacheUpgradeValues() {
    if (!IsPlaying()) return;
    for (const auto& item : DayProgress()->details.upgradeItemsCollection) {
        item->lastUpgrade = item->currentUpgrade;
    }
}

void KVRManager::OnLevelStatus(const level::UpdateLevelStatusSignal& status) {
    KVRProgress* progress = DayProgress();
    if (status.mode != LevelMode::CalendarWave || !progress) return;
    // The loss is not reported at once but owed under `kLostWaveEnd`. `TellLostWave` settles it
    // and `ForgetLostWave` drops it, so a wave that goes on after all need not be reported as
    // lost.
    if (status.status == level::GameLevelStatus::Fail) {
        economy::Run({.name = "wave_lost", .Execute = [this, progress] {
                          progress->isWavePaid = false;  // what was paid for has been played
                          SaveData();
                          persistence::Owe(kLostWaveEnd, [this] {
                              SendDayEvent("wave_complete", {"fail"}, GetCurrentWave());
                          });
                      }});
        return;
    } else if (status.status == level::GameLevelStatus::Started && Data().refundGems > 0) {
        // The gems held are spent on this wave, which keeps them until it ends.
        Data().refundGems = 0;
        progress->isWavePaid = true;
    } else {
        return;
    }
    SaveData();
}

// Marks the next wave as paid until it is won or lost: `OnWaveCompleted` and the Fail branch of
// `OnLevelStatus` clear the mark.
void KVRManager::MarkWavePaid() {
    KVRProgress* progress = DayProgress();
    if (!progress) return;
    progress->isWavePaid = true;
    SaveData();
}

void KVRManager::TellLostWave() { persistence::Settle(kLostWaveEnd); }

void KVRManager::ForgetLostWave() { persistence::Forgive(kLostWaveEnd); }

bool KVRManager::IsWavePaid() const {
    const KVRProgress* progress = DayProgress();
    return progress && progress->isWavePaid;
}

// Amounts add up until one of two things empties them: the wave starts and they are spent, or
// `RefundUnplayed` gives them back. Holding 30 and then 20 returns 50 if no wave starts.
void KVRManager::HoldRefund(int gems) {
    if (gems <= 0) return;
    Data().refundGems += gems;
    SaveData();
}

void KVRManager::RefundUnplayed() {
    economy::Run({.name = "calendar_refund",
                  .Query = [this] { return Data().refundGems > 0; },
                  .Execute =
                      [this] {
                          // The held amount is set to 0 and saved in the same step that gives the
                          // gems, so they are not returned twice. The query above lets only
                          // amounts over 0 through, which makes the unsigned cast below sound.
                          const int gems = std::exchange(Data().refundGems, 0);
                          // Told as every gain of gems is, with the refund, in its step.
                          Fire(economy::CollectCurrencySignalData{
                              .currency = economy::Gems(static_cast<std::uint32_t>(gems)),
                              .source = "kvr_no_internet",
                              .canSendDefaultValues = true});
                          SaveData();
                      }});
}

void KVRManager::OnWaveQuery(WaveQuery& query) const {
    const KVRProgress* progress = DayProgress();
    // The pointer above may be null, but it is only used once `IsPlaying()` has confirmed that
    // there is progress. Outside a calendar wave the query is left unanswered.
    if (!IsPlaying()) return;
    query.wave = Wave{static_cast<unsigned>(progress->worldId),
                      static_cast<unsigned>(progress->restaurantId), selected.dayIndex,
                      progress->currentWave, CompleteDayCount()};
}

}  // namespace corvane::calendar
