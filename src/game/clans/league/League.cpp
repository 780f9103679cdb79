/*
 * Keeps the player's clan in step with the league services and pays out finished rounds. A
 * scheduled tick polls the round's status, the leaderboard and the outcomes, each with its own
 * cooldown and in-flight flag; a changed status triggers the other two reads. Trophy reports pass
 * through a wrapper that sends them to the running round or on to the clan, and an accepted report
 * can bring a fresh board with it. Outcomes wait in a queue until claimed, and claimed rounds are
 * recorded locally so that a later read cannot offer them again. The trophy booster keeps its
 * state in the quest data.
 */
#include "game/clans/league/League.h"

#include <algorithm>

#include "engine/support/Boundary.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/PlayerRoomAnalytics.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/LeagueApi.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/league/TrophyReports.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/public/IClanSystem.h"
#include "game/clans/quests/QuestData.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/localization/Localize.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/LeaderboardRewardData.h"
#include "game/persistence/remote/DataController.h"
#include "platform/cloud/Cloud.h"

namespace corvane::clans::league {

namespace {

constexpr char kTag[] = "Clan-Leaderboard";
// The league's reward is told where it is claimed; its popup adds nothing.
const economy::RewardSource leagueRewards("leaderboard", "leaderboard");
/// The key under which the outcomes are read, whatever the settings name.
constexpr char kUserDataKey[] = "LeaderboardReward";
/// Claimed rounds that are remembered; older outcomes have long expired.
constexpr std::size_t kRememberedClaims = 20;

using persistence::leaderboardRewardRecord;

/// The league's functions.
class ClanLeagueApiEvents : public Asset {
    ASSET(ClanLeagueApiEvents, Asset, status, leaderboard, addParticipant, reportScore,
          updateProfile)

public:
    static Ref<ClanLeagueApiEvents> Me() {
        return persistence::DataController<ClanLeagueApiEvents>::Data();
    }

    Ref<backend::ApiEvent> status;
    Ref<backend::ApiEvent> leaderboard;
    Ref<backend::ApiEvent> addParticipant;
    Ref<backend::ApiEvent> reportScore;
    Ref<backend::ApiEvent> updateProfile;
};
REGISTER(ClanLeagueApiEvents);

std::int64_t Now() { return core::ServerTime::EpochSeconds(); }

IClanSystem* PlayerClans() { return DependencyResolver::Resolve<IClanSystem>(); }

// Empty when there is no clan system; the fetches below take an empty id to mean that there is
// nothing to ask for.
std::string ClanId() {
    auto* clans = PlayerClans();
    return clans ? clans->ClanId() : std::string();
}

/// Whose clan and who asks: the services check both against the session.
Json Payload(Json fields = Json::Object()) {
    // These three are written last, so they replace fields of the same name that a caller passed
    // in. A score body of {value: 30} leaves here with four fields.
    fields["participantId"] = ClanId();
    fields["reporterId"] = backend::LoggedInPlayer().CurrentPlayerId;
    fields["reporterTitleId"] = platform::Cloud::EntityId();
    return fields;
}

/// Which failures of a call the player is told of, with the game's message popup.
struct Popups {
    bool whenNotSent = false;  ///< the call could not go
    bool whenFailed = false;   ///< the services failed it or answered with an error
};

/// Sends a league call; `done` has the answer's data, or nothing when it failed. False when it
/// could not go, and then `done` is not called.
bool Send(Ref<backend::ApiEvent> event, const Json& payload,
          std::function<void(std::optional<Json>)> done, Popups popups = {}) {
    // Callers may store the returned value as their in-flight flag: true leaves it to `done` to
    // lower the flag, false leaves it down so that a later tick can try again.
    const backend::Result sent =
        ClanSystem::Call(event, payload, [done, popups](const ClanAnswer& answer) {
            if (!answer.ok && popups.whenFailed) ShowErrorPopup(answer);
            // A failed answer still reaches `done`, as nothing, so that callers can lower their
            // flags on both outcomes.
            done(answer.ok ? std::optional<Json>(answer.data) : std::nullopt);
        });
    if (!sent.IsOk() && popups.whenNotSent) ShowErrorPopup(sent);
    return sent.IsOk();
}

// The last argument fills the first number of the event: 0 when a round begins or ends, the
// quantity when a reward is paid.
void TrackLeague(const std::string& what, const std::string& leagueName, const std::string& bracket,
                 double rank) {
    const auto here = analytics::Whereabouts::Current();
    Fire(analytics::CustomAWSAnalytics{
        "leaderboard",
        {what, leagueName, bracket, ClanId()},
        {rank, 0, double(here.WorldId()), double(here.RestaurantId()), double(here.level)}});
}

/// Trophies go to the running round while the clan plays one, and to the clan otherwise.
class LeagueScoreReport final : public IClanLeaderboard, public engine::Tracked {
public:
    explicit LeagueScoreReport(std::shared_ptr<IClanLeaderboard> toClan) : toClan(toClan) {}

    bool IsAcceptingScores() const override {
        // The clan must be accepting and the destination known. Without the second test, trophies
        // earned before the first status or board arrived could go to the clan while a round is
        // running.
        return toClan && toClan->IsAcceptingScores() && LeagueService::Me().KnowsWhereScoresGo();
    }

    int CanSendMaxTrophies() const override {
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        // The settings' limit comes first; the clan's own limit serves only while there are no
        // settings.
        return liveOps ? liveOps->_canSendMaxTrophies : toClan->CanSendMaxTrophies();
    }

    void ReportScore(const Json& payload, const std::string& requestId,
                     Action<ScoreAnswer> done) override {
        auto& league = LeagueService::Me();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        // The round takes the score only if the league is on, the round is still open and a board
        // with at least one clan is held. In all other cases the clan gets the same payload under
        // the same request id.
        const bool running = liveOps && liveOps->isActive && league.CanPostScore() &&
                             league.Leaderboard() && league.Leaderboard()->leaderboard &&
                             !league.Leaderboard()->leaderboard->empty();
        if (!running) return toClan->ReportScore(payload, requestId, done);
        // Under the report's own id: should its answer be lost, the same trophies sent again,
        // here or to the clan, are not counted twice.
        Json body = Payload(Json::Object({{"value", payload["score"].AsInt64()}}));
        if (payload.Contains("claims")) body["claims"] = payload["claims"];
        // Trophies that the services refuse, or whose answer is lost, wait for the next report;
        // a report that cannot go says so.
        const backend::Result sent = ClanSystem::Call(
            ClanLeagueApiEvents::Me()->reportScore, body,
            [done](const ClanAnswer& answer) {
                // The services' error is translated for the sender of the report, which decides
                // from it what becomes of the trophies.
                if (!answer.ok) return done(ScoreAnswerOf(answer.callError));
                // A report sent again is answered without the leaderboard: it is read afresh.
                if (answer.data.IsNull()) {
                    LeagueService::Me().FetchLeaderboard(true);
                    return done(ScoreAnswer::Accepted);
                }
                // SetData keeps the board only if the player's clan is on it. The report counts as
                // accepted even when the board is unreadable or refused, because the services have
                // already taken the trophies.
                if (auto read = TryFromJsonText<LeaderboardData>(answer.data.Dump()))
                    LeagueService::Me().SetData(*read);
                done(ScoreAnswer::Accepted);
            },
            requestId);
        if (sent.IsOk()) return;
        ShowErrorPopup(sent);
        // The refusal comes a frame later, so `done` does not run while its caller is still inside
        // ReportScore.
        core::CoroutineScheduler::RunInNextFrame([done] { done(ScoreAnswer::Refused); });
    }

    void OnTrophiesAccepted(int count) override { toClan->OnTrophiesAccepted(count); }

private:
    std::shared_ptr<IClanLeaderboard> toClan;
};

/// The league backend that the settings name.
class LeagueCoreData final : public backend::ILeaderboardApiCoreData {
    // The settings are looked up on each call, so the ids follow them when they change. Without
    // settings the id is 0, which the content check rejects as a real one.
    std::int32_t FeatureId() const override {
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        return liveOps ? liveOps->featureId : 0;
    }
    std::int32_t DbIndex() const override {
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        return liveOps ? liveOps->dbIndex : 0;
    }
};

const persistence::GameModule module(
    {.name = "ClanLeague",
     .registerServices =
         [] {
             DependencyResolver::Register<backend::ILeaderboardApiCoreData>(
                 std::make_shared<LeagueCoreData>());
             // The empty deleter makes this a borrowed pointer: letting go of it deletes nothing,
             // so the wrapped object has to outlive the wrapper.
             auto toClan = std::shared_ptr<IClanLeaderboard>(
                 DependencyResolver::Resolve<IClanLeaderboard>(), [](IClanLeaderboard*) {});
             // The cast keeps a second registration from wrapping the wrapper, which would send
             // each report through the league test twice. If no clan leaderboard is registered,
             // none is added.
             if (toClan && !dynamic_cast<LeagueScoreReport*>(toClan.get()))
                 DependencyResolver::Register<IClanLeaderboard>(
                     std::make_shared<LeagueScoreReport>(toClan));
             DependencyResolver::Register<LeagueService>(std::make_shared<LeagueService>());
         },
     .forceResolve =
         [] {
             LeagueService::Me();
             TrophyRewardHandler::Me();
             LeaderboardBoosterManager::Create();
         },
     .lateAnswers =
         {
             {TrophyRewardHandler::kReportKind, &TrophyRewardHandler::TakeLateAnswer},
             // The clan's place in a round, taken late: the round's board is read again, as after
             // the on-time answer.
             {platform::Cloud::KindOf("ExecuteFunction", "ClanLeagueAddParticipant"),
              [](const platform::Cloud::LateAnswer& late) {
                  if (!ClanSystem::ReadLate(late).ok) return;
                  // The read waits for the commit, so it does not start in the middle of the
                  // transaction that takes in the late answer.
                  persistence::AfterCommit([] {
                      if (auto* league = DependencyResolver::Resolve<LeagueService>())
                          league->FetchLeaderboard(true);
                  });
              }},
         }});

}  // namespace

LeagueService& LeagueService::Me() { return DependencyResolver::Require<LeagueService>(); }

// Two things drive the service from here on: the scheduled Tick, which does the polling, and the
// joining of a clan, which asks for a place in the running round.
LeagueService::LeagueService() {
    core::CoroutineScheduler::Schedule({this, &LeagueService::Tick}, 1, true, true);
    SignalManager::Subscribe<ClanJoinedSignal>(this, [this] { EnrolNewClan(); });
}

// Stopped also stands for a status not yet read. Any other result therefore proves that `status`
// holds a value, which the two timers below rely on.
LeaderboardStatuses LeagueService::Status() const {
    return status ? status->status : LeaderboardStatuses::Stopped;
}

bool LeagueService::CanPostScore() const {
    // The end time is tested as well because the last status read may still say Running after the
    // round is over. With an end at 1000, the round is open at 999 and closed at 1000.
    return status && status->status == LeaderboardStatuses::Running && status->endTime > Now();
}

bool LeagueService::KnowsWhereScoresGo() const {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // With the league off or locked there is no round to wait for, so the answer is already known:
    // the clan.
    if (!liveOps || !liveOps->isActive || !liveOps->IsUnlocked()) return true;
    // Otherwise a status is needed first. If it shows no open round, scores go to the clan; if it
    // shows one, the board must have arrived too, since ReportScore sends to the round only with a
    // board in hand.
    return status && (!CanPostScore() || (leaderboard && leaderboard->leaderboard));
}

double LeagueService::NextRoundSeconds() const {
    if (Status() != LeaderboardStatuses::NextLeaderboardScheduled) return 0;
    // Goes negative once the start has passed and no newer status has been read: a start at 1000
    // gives -10 at 1010.
    return double(status->startTime - Now());
}

double LeagueService::CurrentRoundSeconds() const {
    if (Status() != LeaderboardStatuses::Running) return 0;
    // Likewise negative between the end of the round and the next status.
    return double(status->endTime - Now());
}

// 0 means that no league is known, and LeagueName and IsClanParticipating test for it. A league
// with id 0 would be taken for none.
unsigned LeagueService::LeagueId() const {
    return leaderboard && leaderboard->leagueProfile
               ? unsigned(leaderboard->leagueProfile->leagueId)
               : 0;
}

std::string LeagueService::LeagueName() const {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    const League* league =
        LeagueId() != 0 && liveOps ? liveOps->GetLeagueById(int(LeagueId())) : nullptr;
    return league ? Localize(league->localisationid) : std::string();
}

bool LeagueService::IsClanParticipating() const {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    return Status() == LeaderboardStatuses::Running && LeagueId() != 0 && liveOps &&
           liveOps->isActive;
}

// Asking uses up the change: the new id is stored at once, so the next call answers false. Call it
// once per tick and pass the result on, as Tick does.
bool LeagueService::HasClanChanged() {
    const std::string id = ClanId();
    if (id == lastClanId) return false;
    lastClanId = id;
    if (auto* clans = PlayerClans()) clans->SaveData();
    return true;
}

void LeagueService::Tick() {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // Leaving here without a clan keeps the last id untouched, so a player who returns to the same
    // clan does not count as having changed clans.
    if (!liveOps || !liveOps->IsUnlocked() || ClanId().empty()) return;
    const bool force = HasClanChanged();
    const std::int64_t now = Now();
    // A change of clan skips the cooldowns but not the in-flight guards. With a cooldown of 60 and
    // a last read at 1000, the next one goes out at 1060.
    if (force || now - lastStatusFetch >= liveOps->statusFetchCooldown) FetchStatus(force);
    // The board is polled only while the round is open; between rounds the last one stays as it
    // is.
    if (CanPostScore() &&
        (force || now - lastLeaderboardFetch >= liveOps->leaderboardFetchCooldown))
        FetchLeaderboard(force);
    if (force || now - lastRewardFetch >= liveOps->rewardDataFetchCooldown) FetchRewards();
}

void LeagueService::FetchStatus(bool) {
    // The cooldown is applied in Tick, not here, so a direct call goes out at once unless another
    // is under way.
    if (statusInFlight || ClanId().empty()) return;
    // Stamped before sending, so a call that fails or cannot go also waits out the cooldown
    // instead of being repeated on each tick.
    lastStatusFetch = Now();
    statusInFlight =
        Send(ClanLeagueApiEvents::Me()->status, Payload(), [this](std::optional<Json> data) {
            // Lowered before the answer is examined; otherwise one failed call would block all
            // later ones. A failed or unreadable answer leaves the former status in place.
            statusInFlight = false;
            if (!data) return;
            if (auto read = TryFromJsonText<LeaderboardStatus>(data->Dump())) {
                Log::Info(kTag, "Leaderboard Status retrieved successfully.");
                OnStatus(*read);
            }
        });
}

void LeagueService::OnStatus(const LeaderboardStatus& read) {
    // Compared before `status` is overwritten. The first status counts as a change, and so does
    // going from round 7 running to round 8 running; a moved end time alone does not.
    const bool changed = !status || status->status != read.status || status->round != read.round;
    status = read;
    lastStatusFetch = Now();
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    if (liveOps && liveOps->shouldSendAnalytic) SendRoundAnalytics();
    if (changed && CanPostScore()) FetchLeaderboard(true);
    // A round that has just ended may have left its outcome.
    if (changed) FetchRewards();
    if (changed) onLeaderboardUpdated.Invoke();
}

// Reports the beginning and the end of each round once, even across restarts, by saving the last
// round reported for each. The caller must have made sure that the settings exist.
void LeagueService::SendRoundAnalytics() {
    auto& record = *leaderboardRewardRecord;
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    auto* clans = PlayerClans();
    const League* league = clans ? liveOps->GetLeagueById(clans->LeagueId()) : nullptr;
    const auto reportEnd = [&] {
        // An end is due only while its number trails the start's. With both at 5, seeing round 6
        // run sets the start to 6; the next idle status raises the end to 6, and further ones do
        // nothing.
        if (record.roundForEndAnalytics >= record.roundForStartAnalytics) return;
        record.roundForEndAnalytics = record.roundForStartAnalytics;
        if (league) TrackLeague("ended", league->name, EnumName(state), 0);
        leaderboardRewardRecord.Save();
    };
    const auto current = Status();
    if (current == LeaderboardStatuses::Matchmaking || current == LeaderboardStatuses::Running) {
        // An earlier round whose end went unseen, while the game was closed, ends first.
        if (record.roundForStartAnalytics < status->round) reportEnd();
        // If round 7 is the next one seen after 6, the call above closes 6 first and this opens 7.
        // The number advances even when the league is unknown and no event is sent.
        if (record.roundForStartAnalytics < status->round) {
            record.roundForStartAnalytics = status->round;
            if (league) TrackLeague("begin", league->name, "", 0);
            leaderboardRewardRecord.Save();
        }
    } else {
        reportEnd();
    }
}

void LeagueService::FetchLeaderboard(bool) {
    // One read at a time. A call made while another is under way is dropped, not queued, and the
    // next due tick makes up for it.
    if (leaderboardInFlight || ClanId().empty()) return;
    lastLeaderboardFetch = Now();
    leaderboardInFlight =
        Send(ClanLeagueApiEvents::Me()->leaderboard, Payload(), [this](std::optional<Json> data) {
            leaderboardInFlight = false;
            if (!data) return;
            if (auto read = TryFromJsonText<LeaderboardData>(data->Dump())) {
                Log::Info(kTag, "Leaderboard data retrieved successfully.");
                ApplyLeaderboard(*read);
            }
        });
}

bool LeagueService::SetData(const LeaderboardData& data) {
    // A board without the player's clan is refused and the held one stays, for instance when the
    // answer to a score report arrives after the player has moved to another clan.
    if (!data.GetUserEntry(ClanId())) return false;
    ApplyLeaderboard(data);
    return true;
}

void LeagueService::ApplyLeaderboard(const LeaderboardData& data) {
    // A bucket without its profile says nothing of where it is.
    if (!data.leagueProfile) return;
    leaderboard = data;
    lastLeaderboardFetch = Now();
    const int leagueId = data.leagueProfile->leagueId;
    // The board decides which league the clan is in. The clan's data is saved only when the id
    // differs, so the regular polls do not write each time.
    if (auto* clans = PlayerClans(); clans && clans->Data().currentLeagueID != leagueId) {
        clans->Data().currentLeagueID = leagueId;
        clans->SaveData();
    }
    // From here on `clans` is the list of rows for display; the pointer of the same name ended
    // with the condition above. The rows are rebuilt whole for each board.
    clans.clear();
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    const League* league = liveOps->GetLeagueById(leagueId);
    for (const LeaderboardParticipant& entry :
         data.leaderboard.value_or(std::vector<LeaderboardParticipant>{})) {
        LeaderboardClanModel row;
        // Copies the services' part of the row; the zone and the chest are added from the settings
        // below.
        static_cast<LeaderboardParticipant&>(row) = entry;
        // Positions count from 0 and ranks from 1: position 0 is rank 1, the first rank that the
        // reward table and the zones know.
        const int rank = entry.position + 1;
        if (league) row.PromotionState = ZoneOf(*league, rank);
        if (const auto* reward = liveOps->GetRewardEntryOfRankForLeague(leagueId, rank))
            row.Reward = reward->chestId;
        clans.push_back(std::move(row));
    }
    // Listeners are told before the own row is looked up, so the display is refreshed even when
    // the player's clan is not on the board.
    onLeaderboardUpdated.Invoke();
    const auto& list = clans;
    const auto own = std::ranges::find(list, ClanId(), &LeaderboardClanModel::id);
    if (own == list.end()) return;
    const int index = int(own - list.begin());
    // `lastRank` is an index into the list, 0 for the first row. The movement event goes out only
    // when that index changes, not for each board read.
    if (index != lastRank) {
        const auto here = analytics::Whereabouts::Current();
        analytics::ZAVEventsManager::TrackEvent(
            "clan_movement", {{"clan_id", ClanId()},
                              {"movement_result", EnumName(own->PromotionState)},
                              {"level_id", here.level},
                              {"restaurant_id", analytics::Whereabouts::Highest().restaurant}});
    }
    lastRank = index;
}

void LeagueService::EnrolNewClan() {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // The order matters: CanPostScore has to hold before the end time is read, since it proves
    // that a status exists. The threshold is in minutes: with 30 and an end at 10000, new clans
    // are enrolled only before 8200.
    const bool canJoin = liveOps && liveOps->IsUnlocked() && CanPostScore() &&
                         liveOps->shouldAutoAddNewClan &&
                         status->endTime - liveOps->thresholdToRemainTime * 60 > Now();
    if (!canJoin) return;
    Send(ClanLeagueApiEvents::Me()->addParticipant,
         Payload(Json::Object({{"leagueId", liveOps->leagueIdForNewClan}})),
         [this](std::optional<Json> data) {
             // Being enrolled brings no board with it, so the board is asked for. The player is
             // told when the services fail the call, but not when it could not be sent.
             if (data) FetchLeaderboard(true);
         },
         {.whenFailed = true});
}

void LeagueService::FetchRewards(Action<bool> done) {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // An ask made during a read is remembered and repeated once that read succeeds. Its own `done`
    // still gets false, in the next frame, because it did not receive this answer.
    if (rewardsInFlight) rewardsAgain = true;
    if (rewardsInFlight || !liveOps || !liveOps->IsUnlocked()) {
        if (done) core::CoroutineScheduler::RunInNextFrame([done] { done(false); });
        return;
    }
    rewardsInFlight = true;
    lastRewardFetch = Now();
    platform::Cloud::Call(
        "GetUserReadOnlyData",
        Json::Object({{"Keys", Json::Array({liveOps->leaderboardRewardKey})}}),
        [this, done](const Json& answer) {
            rewardsInFlight = false;
            // The answer comes in two shapes, with the entries directly under Data or one level
            // deeper. Each entry wraps its text in a Value field, which the loop below unwraps.
            const Json& data = answer.Contains("Data") ? answer["Data"] : answer["data"]["Data"];
            Json map = Json::Object();
            for (const auto& [key, value] : data.Members()) map[key] = value["Value"].AsString();
            // Noted before ReadOutcomes clears and refills `pending`. Listeners are thus told only
            // when an outcome appears where there was none, not on each poll that finds the same
            // one.
            const bool hadPending = pending.has_value();
            Guard(kTag, [&] { ReadOutcomes(map); });
            if (done) done(true);
            if (!hadPending && pending) onLeaderboardUpdated.Invoke();
            // Asked again while this read was under way: the answer may be older than the ask.
            if (std::exchange(rewardsAgain, false)) FetchRewards();
        },
        [this, done](const platform::CloudError& error) {
            rewardsInFlight = false;
            // After a failure the remembered ask is dropped rather than repeated at once; Tick
            // asks again when the cooldown is over.
            rewardsAgain = false;
            Log::Warning(kTag, "User Title Data read Error: " + error.ErrorMessage);
            if (done) done(false);
        });
}

void LeagueService::ReadOutcomes(const Json& map) {
    const auto& claimed = leaderboardRewardRecord->claimedRounds;
    // Each read replaces the whole queue. A missing key or an unreadable list therefore leaves
    // nothing pending.
    pending.reset();
    outcomes.clear();
    if (!map.Contains(kUserDataKey)) return;
    const auto list = TryFromJsonText<ClanList>(map[kUserDataKey].AsString());
    if (!list) return Log::Error(kTag, "Group Object Data read error: not a list of outcomes");
    // A round claimed here stays claimed, whether or not the services have heard of it yet.
    for (const LeagueOutcome& outcome : list->Clans) {
        if (std::ranges::count(claimed, std::int64_t(outcome.report.round)) > 0) continue;
        outcomes.push_back(outcome);
    }
    if (outcomes.empty()) return;
    // Outcomes are offered one at a time in the order the services list them; claiming one brings
    // up the next.
    pending = outcomes.front();
    const LeagueReport& report = pending->report;
    // A higher league id is taken as a better league: from 3 to 4 is a promotion, 3 to 3 stays, 3
    // to 2 is a demotion. With nothing left to claim, the earlier value remains.
    state = report.nextLeagueId > report.currentLeagueId    ? PromotionStates::PROMOTE
            : report.nextLeagueId == report.currentLeagueId ? PromotionStates::SAME
                                                            : PromotionStates::DEMOTE;
    if (auto* clans = PlayerClans()) {
        ClanData& data = clans->Data();
        // The comparison spares a save on polls that find the same outcome again.
        if (data.currentLeagueID != report.currentLeagueId ||
            data.nextLeagueID != report.nextLeagueId) {
            data.currentLeagueID = report.currentLeagueId;
            data.nextLeagueID = report.nextLeagueId;
            clans->SaveData();
        }
    }
}

// Pays the pending outcome, marks its round as claimed and moves on to the next. True means that
// there was a reward to give; false means that nothing was pending or that the rank earns none.
bool LeagueService::ClaimPendingReward() {
    if (!pending) return false;
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // A copy, because `pending` is reset and the queue is trimmed while the report is still
    // needed.
    const LeagueReport report = pending->report;
    // The chest comes from the league the round was played in, not from the one the clan moves to.
    const std::string rewardId =
        liveOps->GetRewardOfRankForLeague(report.currentLeagueId, report.rank);
    economy::Run(
        {.name = "league_reward",
         .Execute =
             [&] {
                 // A rank without a reward skips only the payment. The round is still recorded, or
                 // the same empty outcome would come back with each read.
                 if (!rewardId.empty())
                     economy::ClaimRewards({.rewardId = rewardId,
                                            .source = "leaderboard",
                                            .subSource = "league_reward",
                                            .claim = Format("league round {0}", report.round)});
                 auto& record = *leaderboardRewardRecord;
                 record.claimedRounds.push_back(report.round);
                 // With 20 rounds remembered, the 21st pushes out the one at the front, which is
                 // the oldest because claims are appended.
                 if (record.claimedRounds.size() > kRememberedClaims)
                     record.claimedRounds.erase(record.claimedRounds.begin());
                 // Only the claimed outcome goes; others wait for their own claim.
                 std::erase_if(outcomes, [&](const LeagueOutcome& outcome) {
                     return outcome.report.round == report.round;
                 });
                 record.Clans.clear();
                 for (const LeagueOutcome& outcome : outcomes)
                     record.Clans.push_back(ToJson(outcome));
                 // The reward, the claimed round and the remaining outcomes belong to the same
                 // step; splitting them could pay a round twice or mark it without paying.
                 leaderboardRewardRecord.Save();
             },
         .Tell =
             [&] {
                 const auto here = analytics::Whereabouts::Current();
                 for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
                     TrackLeague("league_reward", EnumName(reward.type), "", reward.Quantity);
                     const double quantity = reward.Quantity;
                     const analytics::Numbers place{quantity, double(here.WorldId()),
                                                    double(here.RestaurantId()),
                                                    double(here.level)};
                     // Each reward gets the general event above and at most one more: cash,
                     // another currency or a booster. The cash test comes first, so cash does not
                     // also go out as a plain currency.
                     if (reward.type == economy::RewardType::CashCurrency) {
                         analytics::PlayerRoomAnalytics::SendCashSourced(
                             "clans_leaderboard_rewards", 0, reward.Quantity, false);
                     } else if (const auto currency = economy::CurrencyTypeOf(reward.type)) {
                         Fire(analytics::CustomCurrencyAnalyticsValues{
                             *currency, {"leaderboard", "", "", ClanId()}, place});
                     } else if (const auto booster = reward.Booster()) {
                         Fire(analytics::CustomGetConsumableAnalyticsValues{
                             {persistence::CreateBoosterNameAttribute(*booster), "leaderboard", "",
                              ClanId()},
                             {quantity, 0, double(here.WorldId()), double(here.RestaurantId()),
                              double(here.level)}});
                     }
                 }
             }});
    pending.reset();
    // Relies on Execute having taken the claimed round out of the queue; otherwise the same
    // outcome would be pending again.
    if (!outcomes.empty()) pending = outcomes.front();
    Fire(SyncTheDataWithServerSingal{});
    return !rewardId.empty();
}

void LeagueService::ReportBoosterUse() {
    if (!board::Board()) return;  // a game without the clan board posts nothing
    const backend::Result sent = board::Call(
        board::BoardFunction::ClanBoosterUse, Json::Object(), [](const ClanAnswer& answer) {
            if (!answer.ok) {
                Log::Warning(kTag, "The booster's message failed: " + answer.error);
                return ShowErrorPopup(answer);
            }
            // The board is looked up again, as it may have gone by the time the answer arrives.
            // The fetch brings in the message just posted.
            if (auto* clanBoard = board::Board()) clanBoard->Fetch(true);
        });
    if (!sent.IsOk())
        Log::Warning(kTag,
                     "The booster's message did not execute due to Error Code: " + sent.Name());
}

std::shared_ptr<LeaderboardBoosterManager> LeaderboardBoosterManager::Create() {
    auto manager = std::make_shared<LeaderboardBoosterManager>();
    DependencyResolver::Register<ITrophyMultiplierResolver>(manager);
    // A booster that ran out while the game was closed is switched off here, before the first
    // score asks for the multiplier.
    manager->CheckExpiry();
    return manager;
}

bool LeaderboardBoosterManager::CheckExpiry() const {
    // The state lives in the quest data, not in this object, which is why a const method can end
    // the booster and save.
    auto& booster = quests::QuestsPlayfabData::Data().BoosterData;
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // A booster of 1800 seconds started at 1000 is active at 2799 and ends at 2800. Without
    // settings its length is unknown and it is left as it is.
    if (booster.IsActive && liveOps &&
        double(liveOps->_boosterTimeInSeconds) <= double(Now() - booster.ActivatedTime)) {
        booster.IsActive = false;
        quests::QuestsPlayfabData::Save();
    }
    return booster.IsActive;
}

bool LeaderboardBoosterManager::IsActive() { return CheckExpiry(); }

float LeaderboardBoosterManager::Multiplier() const {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    // 1 leaves trophies unchanged and serves both when no booster runs and when the settings are
    // absent.
    return CheckExpiry() && liveOps ? liveOps->_boosterTrophyMultiplier : 1.0f;
}

std::int64_t LeaderboardBoosterManager::CurrentTimer() const {
    const auto liveOps = ClanLeaderboardLiveOps::Me();
    const auto& booster = quests::QuestsPlayfabData::Data().BoosterData;
    // Started at 1000 for 1800 seconds, it shows 1200 at 1600. Nothing stops it at zero, so ask
    // IsActive first; the settings must be loaded.
    return std::int64_t(liveOps->_boosterTimeInSeconds) + booster.ActivatedTime - Now();
}

void LeaderboardBoosterManager::OnBoosterPurchased() {
    auto& booster = quests::QuestsPlayfabData::Data().BoosterData;
    booster.IsActive = true;
    // Buying again restarts the clock rather than adding to it: with 1200 of 1800 seconds left,
    // the player has 1800 again. The price is not charged here.
    booster.ActivatedTime = Now();
    quests::QuestsPlayfabData::Save();
}

}  // namespace corvane::clans::league
