/*
 * Keeps the player's superfans: the wallet of gifts, the cooldown between requests, the daily
 * allowance for helping others, and the regular fetch of gifts from the services. All of it rests
 * on one synced record, which the ticker, the wallet counts and the allowance read directly. Start
 * sets off the cooldown and a timer that renews itself; each round runs the bots and fetches, and
 * the fetched gifts are merged into the wallet and announced by signal. Uploads first drop used
 * gifts, and a record that comes down replaces the local one and resets the cooldown.
 */
#include "game/clans/superfans/SuperfanSystem.h"

#include <algorithm>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/PlayerData.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/clans/public/SuperfanSignals.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/persistence/Record.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::clans {

using persistence::GiftData;
using persistence::SuperfanData;

namespace {

constexpr char kTag[] = "Superfan";
constexpr char kCharacterKey[] = "characterId";
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

const persistence::SyncedRecord<SuperfanData> superfanRecord{SuperfanSystem::kDataKey,
                                                             {.shouldEncrypt = false}};

// The record goes up without the gifts that were used, and comes down as plain JSON.
const bool hasCloudMapping = [] {
    // The upload text comes from ReadForUpload, which also tidies the local record, so preparing
    // an upload changes local data.
    persistence::LocalToServerDataMapping::Register(
        SuperfanSystem::kDataKey, [](persistence::LocalDataStore&, const std::string&) {
            return std::optional(SuperfanSystem::Me().ReadForUpload());
        });
    persistence::ServerToLocalDataMapping::Register(
        SuperfanSystem::kDataKey,
        [](persistence::LocalDataStore&, const std::string&, const std::string& text) {
            auto restored = TryFromJsonText<SuperfanData>(text);
            // Thrown before anything is assigned, so an unreadable text leaves the local record as
            // it was.
            if (!restored) throw std::runtime_error("The superfans' record is unfit");
            superfanRecord->lastModifiedTime = restored->lastModifiedTime;
            *superfanRecord = std::move(*restored);
            superfanRecord.SaveWithoutUpload();
            // The cooldown follows the record that came down.
            SuperfanSystem::Me().ticker.CheckShouldTickerStartAutoForPreviousRequest();
        });
    return true;
}();

// The same instance is registered under the class and its three interfaces, so whoever resolves
// one of them works on the same wallet and ticker.
const persistence::GameModule module(
    {.name = "Superfans",
     .registerServices =
         [] {
             auto system = std::make_shared<SuperfanSystem>();
             DependencyResolver::Register<SuperfanSystem>(system);
             DependencyResolver::Register<level::ISuperfanSystem>(system);
             DependencyResolver::Register<level::ISuperfanWallet>(system);
             DependencyResolver::Register<ISuperfanHelpBot>(system);
         },
     .forceResolve = [] { SuperfanSystem::Me().Start(); },
     .lateAnswers =
         {
             {platform::Cloud::KindOf("ExecuteFunction", "RequestSuperFanToClan"),
              &SuperfanSystem::TakeLateRequest},
             {platform::Cloud::KindOf("ExecuteFunction", "SendSuperFanToClan"),
              &SuperfanSystem::TakeLateHelp},
             {platform::Cloud::KindOf("ExecuteFunction", "RunSuperfanBots"),
              &SuperfanSystem::TakeLateBots},
         }});

std::int64_t Now() { return core::ServerTime::EpochSeconds(); }
// Whole days since the epoch, rounded down: second 86399 is still day 0 and second 86400 begins
// day 1.
std::int64_t Today() { return Now() / kSecondsPerDay; }

// A gift with no readable character gives an empty string, which equals no character's number, so
// it is left out of the counts by type.
std::string CharacterOf(const GiftData& gift) {
    const auto type = gift.TryGetSuperfanType(kCharacterKey);
    return type ? ToString(*type) : "";
}

// A gift's sending time serves as its id. Using a gift leaves it in the wallet with its time on
// the consumed list, until ReadForUpload removes both.
bool IsUsed(const SuperfanData& data, const GiftData& gift) {
    return std::ranges::count(data.consumedFansIds, gift.sentTime) > 0;
}

}  // namespace

// ---- the cooldown

void SuperfanTicker::SetupTickerForSuperfanRequest() {
    // A running timer is ended through Stop, so listeners hear the completed event before the new
    // cooldown is scheduled.
    if (IsTimerRunning()) Stop();
    const std::int64_t last = superfanRecord->lastRequestTime;
    // The end is counted from the recorded request, not from now: a request at second 1000 with a
    // cooldown of 3600 ends at 4600, even after a restart. With no request on record it counts
    // from now.
    const DateTime start = last < 1 ? core::ServerTime::OptionBasedTime()
                                    : DateTime::FromUnixSeconds(static_cast<double>(last));
    const auto cooldown =
        static_cast<double>(SuperfanSystem::LiveOps()->requestConfig.cooldownInSec);
    requestTickerId = core::Timer::Me().Schedule({
        .endTime = start.AddSeconds(cooldown),
        .tickEvent = {&SuperfanSystem::Me(),
                      [this](TimeSpan left, float progress) {
                          cooldownTickerProgressEvent(left, progress);
                      }},
        .completeEvent = {&SuperfanSystem::Me(), [this] { Stop(); }},
        .tag = "superfanRequestTimer",
        .startTime = core::ServerTime::OptionBasedTime(),
    });
}

// The id is cleared before the event goes out. A listener that starts a new cooldown would
// otherwise have its fresh id wiped.
void SuperfanTicker::Stop() {
    core::Timer::Me().Remove(requestTickerId);
    requestTickerId = -1;
    cooldownCompletedEvent();
}

// Brings the timer in line with the record, at the start and after a record has come down. If the
// record says the time is over while a timer still runs, stopping it tells the screens.
void SuperfanTicker::CheckShouldTickerStartAutoForPreviousRequest() {
    if (Remaining() > TimeSpan{}) {
        SetupTickerForSuperfanRequest();
    } else if (IsTimerRunning()) {
        Stop();
    }
}

// Worked out from the record and the clock, so it is right whether or not a timer runs. It is
// never negative, and it is zero when no request was made.
TimeSpan SuperfanTicker::Remaining() const {
    const std::int64_t last = superfanRecord->lastRequestTime;
    if (last <= 0) return {};
    const auto end = DateTime::FromUnixSeconds(static_cast<double>(last))
                         .AddSeconds(static_cast<double>(
                             SuperfanSystem::LiveOps()->requestConfig.cooldownInSec));
    const TimeSpan left = end - core::ServerTime::OptionBasedTime();
    return left > TimeSpan{} ? left : TimeSpan{};
}

std::string SuperfanTicker::RemainingTimerString() const {
    return core::GetRemainingTimeIn2digit(Remaining().TotalSeconds());
}

// ---- the system

SuperfanSystem::SuperfanSystem() : gifts(0x5f5f) { (void)hasCloudMapping; }

void SuperfanSystem::Start() {
    // A second call would subscribe the handlers again and start a second chain of fetches.
    if (std::exchange(isStarted, true)) return;
    ticker.CheckShouldTickerStartAutoForPreviousRequest();
    SignalManager::Subscribe(this, &SuperfanSystem::OnBoardFetched);
    SignalManager::Subscribe(this, &SuperfanSystem::OnBoardButton);
    // What a lost answer left open is asked after at the next login, and when the network is back.
    SignalManager::Subscribe<backend::LoginSuccess>(this, [this] { AskAfterLostAnswers(); });
    SignalManager::Subscribe<core::NetworkStateChanged>(
        this, [this](const core::NetworkStateChanged& changed) {
            if (changed.hasInternetConnectivity) AskAfterLostAnswers();
        });
    FetchPeriodically();
}

// The pending fetch timer calls back into this object, so it is removed before the object goes.
SuperfanSystem::~SuperfanSystem() { core::Timer::Me().Remove(fetchTickerId); }

Ref<SuperFanLiveOps> SuperfanSystem::LiveOps() {
    return persistence::DataController<SuperFanLiveOps>::Data();
}

// Without a player id there is nobody to fetch for, so the feature counts as closed even when the
// settings allow it.
bool SuperfanSystem::IsFeatureAvailable() const {
    return LiveOps()->isFeatureAvailable && !ClanSystem::Me().PlayerId().empty();
}

bool SuperfanSystem::IsClanUnlocked() const { return ClanSystem::Me().IsClanUnlocked(); }

int SuperfanSystem::ClanUnlockLevel() const {
    return static_cast<int>(ClanLiveOpsData::Me()->unlockCondition.level);
}

SuperfanData& SuperfanSystem::Data() { return *superfanRecord; }
void SuperfanSystem::SaveData() { superfanRecord.Save(); }

int SuperfanSystem::GetSuperfanWalletCount(level::SuperfanType type) {
    const std::string id = ToString(static_cast<int>(type));
    return static_cast<int>(std::ranges::count_if(Data().superfanWallet, [&](const GiftData& gift) {
        return CharacterOf(gift) == id && !IsUsed(Data(), gift);
    }));
}

// Gives four entries whatever the settings hold: with two bots the last two are empty, and bots
// beyond the fourth are left out.
std::array<std::string, 4> SuperfanSystem::BotIds() const {
    std::array<std::string, 4> ids;
    const auto& bots = LiveOps()->superfanBots;
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = i < bots.size() ? bots[i] : "";
    return ids;
}

void SuperfanSystem::OpenInvite(const Component& from) {
    flow::Raise(from, kOpenSuperfanRequestEvent);
}

// Can be negative, since merging gifts does not check the limit: 6 unused gifts with maxSlot 4
// give -2.
int SuperfanSystem::FreeSlots() {
    const auto used = static_cast<int>(std::ranges::count_if(
        Data().superfanWallet, [this](const GiftData& gift) { return !IsUsed(Data(), gift); }));
    return LiveOps()->maxSlot - used;
}

// ---- the daily allowance

bool SuperfanSystem::HelpSentQuotaAvailable() {
    // The day is checked first, so yesterday's count cannot close today's allowance. With a quota
    // of 5, the fifth help still passes and the sixth is refused.
    CheckAndResetHelpCount();
    return Data().helpSentInDay < LiveOps()->dailyHelpQuota;
}

void SuperfanSystem::UpdateHelpQuotaInfo() {
    // The reset comes before the increment: a count of 5 left from yesterday becomes 0 and then 1,
    // not 6.
    CheckAndResetHelpCount();
    auto& data = Data();
    data.helpSentInDay += 1;
    data.helpCountDay = static_cast<std::uint32_t>(core::ServerTime::OptionBasedTime().DayOfWeek());
    data.helpCountDate = Today();
    SaveData();
    CheckAndInformQuotaIsOver();
}

void SuperfanSystem::CheckAndInformQuotaIsOver() {
    // Sent when the last help of the day is spent, so the board's tiles can redraw their buttons.
    if (!HelpSentQuotaAvailable()) Fire(core::SuperfanQuotaSignal{false});
}

void SuperfanSystem::CheckAndResetHelpCount() {
    // Any later day opens the allowance again, however many days have passed.
    auto& data = Data();
    const std::int64_t today = Today();
    // A clock that goes back to an earlier day does not reopen the allowance.
    if (today <= data.helpCountDate) return;
    data.helpCountDate = today;
    data.helpCountDay = static_cast<std::uint32_t>(core::ServerTime::OptionBasedTime().DayOfWeek());
    const bool wasUsed = data.helpSentInDay > 0;
    data.helpSentInDay = 0;
    SaveData();
    // If nothing had been sent the count has not changed, so there is nothing to announce.
    if (wasUsed) Fire(core::SuperfanQuotaSignal{true});
}

// ---- gifts

int SuperfanSystem::GetSuperfanToReward() {
    const auto settings = LiveOps();
    const int total = settings->GiftingWeightTotal();
    // With no weights set there is no range to draw from, so the roll is 0.
    const int roll = total > 0 ? gifts.Range(0, total) : 0;
    const int character = settings->GiftedCharacter(roll);
    Log::Info(kTag, Format("[Super Fan] Random number generated for probability {0}, rewarding "
                           "Superfan Id : {1}",
                           roll, character));
    return character;
}

// Adds the gifts not yet in hand to the wallet. It gives true even when nothing is new, because
// the fetch itself succeeded.
bool SuperfanSystem::MergeServerGifts(const SuperfanData& cloud) {
    auto& data = Data();
    std::vector<GiftData> arrived;
    for (const GiftData& gift : cloud.superfanWallet) {
        // The services keep what they sent until it is old; what is in hand is not taken again.
        if (gift.sentTime <= data.lastReceivedSentTime || gift.sender.empty()) continue;
        if (!gift.TryGetSuperfanType(kCharacterKey)) continue;
        const bool isHeld = std::ranges::any_of(data.superfanWallet, [&](const GiftData& held) {
            return held.sentTime == gift.sentTime;
        });
        if (!isHeld) arrived.push_back(gift);
    }
    // The received mark rises only in this second pass. With the mark at 100 and gifts sent at 130
    // and 120, raising it during the first pass would have dropped the one from 120.
    for (const GiftData& gift : arrived) {
        data.superfanWallet.push_back(gift);
        data.lastReceivedSentTime = std::max(data.lastReceivedSentTime, gift.sentTime);
    }
    Log::Info(kTag,
              Format("[Superfan] Local Consume count = {0}, Local Wallet Count = {1} , "
                     "Server Wallet Count = {2}",
                     data.consumeCount, data.superfanWallet.size(), cloud.superfanWallet.size()));
    if (arrived.empty()) return true;
    // Two gifts on top of a total of 7 are reported as 2 arrived and 9 in all.
    data.totalReceived += std::ssize(arrived);
    SaveData();
    Fire(analytics::SendAWSAnalytic{
        "superfan_sourced",
        {"clan"},
        {static_cast<double>(arrived.size()), static_cast<double>(data.totalReceived)}});
    for (const GiftData& gift : arrived) {
        analytics::ZAVEventsManager::TrackEvent(
            "help_received", {{"sender_id", gift.sender},
                              {"booster_id", "SuperFan"},
                              {"booster_amount", static_cast<int>(arrived.size())},
                              {"booster_balance", static_cast<int>(cloud.superfanWallet.size())}});
    }
    // Goes out after the save, so a screen that redraws on it counts the new gifts.
    Fire(SendClanHelpReceivedSignal{arrived});
    return true;
}

std::string SuperfanSystem::ReadForUpload() {
    auto& data = Data();
    data.consumeCount = 0;
    // Used gifts have to go before the consumed list is cleared, since IsUsed reads that list; the
    // other way round they would count as unused again. The received mark stays, which keeps the
    // services' copies of them from being merged a second time.
    std::erase_if(data.superfanWallet,
                  [&](const GiftData& gift) { return IsUsed(data, gift) || gift.sender.empty(); });
    data.consumedFansIds.clear();
    // This runs while an upload is being prepared, so the tidied record is only saved locally.
    superfanRecord.SaveWithoutUpload();
    return ToJson(data).Dump();
}

void SuperfanSystem::Fetch(Action<bool> onComplete) {
    // A caller that comes during a fetch joins the list, and one answer serves them all.
    if (onComplete) waitingForFetch.push_back(std::move(onComplete));
    if (std::exchange(isFetching, true)) return;
    // The services keep the gifts on a shelf of their own, which an upload never overwrites.
    const bool isSent = backend::PlayerData::RetrieveUserData(
        {.dataType = backend::UserDataTypes::UserReadOnly, .keys = {kDataKey}},
        {this,
         [this](const backend::UserDataResult& result) {
             const std::string* found = result.userData.Find(kDataKey);
             // No entry under the key means that no gifts are waiting, which is a success.
             if (!found) return OnFetched(true);
             const auto cloud = TryFromJsonText<SuperfanData>(*found);
             if (!cloud) Log::Error(kTag, "The services' superfans could not be read");
             OnFetched(cloud && MergeServerGifts(*cloud));
         }},
        {this, [this](const backend::ErrorInfo&) { OnFetched(false); }});
    // If the call never went out, the waiting callers are answered here; otherwise the fetching
    // flag would stay set and block later fetches.
    if (!isSent) OnFetched(false);
}

void SuperfanSystem::OnFetched(bool isSuccess) {
    // The flag is cleared and the list emptied before the callbacks run, so a callback may call
    // Fetch again and gets a new round.
    isFetching = false;
    for (auto& done : std::exchange(waitingForFetch, {})) done(isSuccess);
}

void SuperfanSystem::FetchPeriodically() {
    // At least one second, so a zero setting cannot make the timer fire without pause. The setting
    // is read again each round, so a change counts from the next one.
    const auto every = std::max<std::int64_t>(LiveOps()->periodicFetchCooldown, 1);
    fetchTickerId = core::Timer::Me().Schedule({
        .endTime = core::ServerTime::OptionBasedTime().AddSeconds(static_cast<double>(every)),
        .completeEvent = {this,
                          [this] {
                              if (IsFeatureAvailable() && IsClanUnlocked()) {
                                  RunBots();
                                  Fetch({});
                              }
                              // Scheduled again even while the feature or the clan is closed, so
                              // fetching begins by itself once they open.
                              FetchPeriodically();
                          }},
        .tag = "superfanFetch",
    });
}

// ---- the bots' estimate, for the reminder that the superfans are in

void SuperfanSystem::SetHelpRestoreTime(std::int64_t requestCreatedTime) {
    const auto settings = LiveOps();
    const DateTime now = core::ServerTime::Now();
    // Assumes the bots fill the whole request one by one: 10 minutes each for 5 superfans makes 50
    // minutes, or 3000 seconds after the request.
    const double minutes =
        static_cast<double>(settings->botHelpTimeSpanInMins) * settings->requestConfig.maxHelp;
    const DateTime done =
        DateTime::FromUnixSeconds(static_cast<double>(requestCreatedTime)).AddSeconds(minutes * 60);
    // An estimate already past is moved up to now, so it never lies behind the moment it was made.
    restoreHelpTime = done > now ? done : now;
    Log::Info(kTag, "[Superfan Bot] superfans filled at " + restoreHelpTime.ToString());
}

TimeSpan SuperfanSystem::GetHelpRestoreTimeSpan() const {
    // A time span of 0 gives no estimate, so whatever restoreHelpTime holds is ignored.
    if (LiveOps()->botHelpTimeSpanInMins == 0) return {};
    const TimeSpan left = restoreHelpTime - core::ServerTime::Now();
    return left > TimeSpan{} ? left : TimeSpan{};
}

}  // namespace corvane::clans
