// Asking the clan for superfans, sending them to clan mates, and letting the services' bots answer
// the player's own requests.

#include <algorithm>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/clans/public/SuperfanSignals.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/remote/DataController.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::clans {

namespace {

constexpr char kTag[] = "Superfan";
// PayForHelp treats an id that has dropped off this list as unpaid, so the list must outlast the
// requests the board can still show.
constexpr std::size_t kPaidHelpsKept = 60;
constexpr char kHelpRewardSource[] = "clan";

/// What a help brought, once it is credited.
void ReportHelpReward(const std::string& rewardId) {
    const auto here = analytics::Whereabouts::Current();
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        const auto currency = economy::CurrencyTypeOf(reward.type);
        // Rewards that are not a currency have no value to report here and are passed over.
        if (!currency) continue;
        Fire(analytics::CustomCurrencyAnalyticsValues{
            *currency,
            {kHelpRewardSource, "superfan_help"},
            {double(reward.Quantity), double(here.WorldId()), double(here.RestaurantId()),
             double(here.level)}});
    }
}

// Ties the help's credit to its report: PayForHelp credits through this source, and
// ReportHelpReward tells what was credited.
const economy::RewardSource helpRewards("superfan_help", kHelpRewardSource, ReportHelpReward);

/// The services' function by which the bots answer the player's requests.
class SuperfanApiEvents : public Asset {
    ASSET(SuperfanApiEvents, Asset, bots)

public:
    Ref<backend::ApiEvent> bots;
};
REGISTER(SuperfanApiEvents);

void ShowFailure(const ClanAnswer& answer) {
    Log::Error(kTag, "The services refused: " + answer.error);
    ShowErrorPopup(answer);
}

void ShowFailure(const backend::Result& result) {
    Log::Error(kTag, "did not execute due to Error Code: " + result.Name());
    ShowErrorPopup(result);
}

std::optional<board::BoardRequest> RequestOf(const ClanAnswer& answer) {
    auto request = TryFromJsonText<board::BoardRequest>(answer.data.Dump());
    // An answer without a readable request or with an empty id counts as no request, so callers
    // need a single test for "the services took it".
    if (!request || request->Id.empty()) return std::nullopt;
    return request;
}

}  // namespace

// The first reason that applies is the one the player hears, so the order matters: a lost answer
// comes before the connection, the cooldown before the slots.
SuperfanSystem::Refusal SuperfanSystem::CheckRequest(bool isOnline) {
    // A request whose answer was lost may have been taken: a second one waits for the board.
    if (IsRequestAwaited()) return Refusal::Awaited;
    if (!isOnline) return Refusal::NoInternet;
    const auto settings = LiveOps();
    if (!settings->isFeatureAvailable) return Refusal::ComingSoon;
    if (!CanRequest()) return Refusal::Cooldown;
    // Take maxHelp 5 and 2 free slots: with canRequestIfNotEnoughEmptySlot set the request may go,
    // for 2 helps; without it the answer is NotEnoughSlots. With the setting on, only 0 free slots
    // refuse.
    const int free = FreeSlots();
    if (settings->canRequestIfNotEnoughEmptySlot && free < 1) return Refusal::AllSlotsFilled;
    if (!settings->canRequestIfNotEnoughEmptySlot && free < settings->requestConfig.maxHelp)
        return Refusal::NotEnoughSlots;
    return Refusal::None;
}

// A refusal is returned at once and `done` is not called. Refusal::None means that the call was
// tried, and `done` then tells how it ended, even when the call could not start.
SuperfanSystem::Refusal SuperfanSystem::RequestSuperfans(Action<bool> done) {
    // The press counts, whether or not the request may go.
    Fire(analytics::ButtonClickValues{{"clan", "super_fan"}, {}});
    if (const Refusal refusal = CheckRequest(NetworkUtility::HasInternetConnectivity());
        refusal != Refusal::None) {
        // The board is fetched again so that the awaited request can be settled and the player is
        // not held back by it.
        if (refusal == Refusal::Awaited) AskAfterLostAnswers();
        return refusal;
    }
    const auto settings = LiveOps();
    const int free = FreeSlots();
    // Never asks for more helps than there are slots to hold them. CheckRequest has already ruled
    // out 0 free slots when partial requests are allowed.
    const int maxHelp = std::min<int>(settings->requestConfig.maxHelp, free);
    // Awaited until its answer is kept: a kill on the way leaves the board's next look to say.
    Data().isRequestAwaited = true;
    SaveData();
    // Keeps SettleAwaitedRequest from acting on a board fetched while the call is still under way;
    // such a board may not hold the request yet and would clear the awaited mark too early.
    isRequesting = true;
    const auto result = board::Call(
        board::BoardFunction::RequestSuperFanToClan, Json::Object({{"maxHelp", maxHelp}}),
        {this, [this, done](const ClanAnswer& answer) {
             isRequesting = false;
             const auto request = answer.ok ? RequestOf(answer) : std::nullopt;
             if (!request && answer.isLost && answer.faultCode == 0) {
                 // The services may have taken it: the board says so, and it counts then.
                 Log::Warning(kTag, "A request's answer was lost: " + answer.error);
                 // The awaited mark stays set on this path, so CheckRequest refuses a second
                 // request until a board or a late answer settles the first.
                 AskAfterLostAnswers();
                 if (done) done(false);
                 return;
             }
             if (!request) {
                 // A definite failure clears the mark without touching lastRequestTime, so no
                 // cooldown starts and the player may ask again.
                 Data().isRequestAwaited = false;
                 SaveData();
                 ShowFailure(answer);
                 if (done) done(false);
                 return;
             }
             // Only a request that the services took counts, and starts the cooldown.
             CountRequest(*request, core::ServerTime::EpochSeconds());
             if (auto* tiles = board::BoardTiles()) tiles->AddNewTileInUI(*request, false, true);
             // The tile and the board's data are looked up separately, as either may be absent.
             if (auto* shown = board::Board()) shown->AddDataWithId(request->Id, *request);
             if (done) done(true);
         }});
    if (!result.IsOk()) {
        isRequesting = false;
        // The call never left, so the mark saved above is taken back; otherwise the player would
        // wait for an answer that cannot come.
        Data().isRequestAwaited = false;
        SaveData();
        ShowFailure(result);
        // Put off to the next frame so that the caller has the return value before `done` runs.
        if (done) core::CoroutineScheduler::RunInNextFrame([done] { done(false); });
    }
    return Refusal::None;
}

// Shared by the on-time answer, the late answer and the board's look, which may all meet the same
// request. The stored id lets the cooldown and the signal happen once for it, whichever comes
// first.
void SuperfanSystem::CountRequest(const board::BoardRequest& request, std::int64_t madeAt) {
    auto& data = Data();
    economy::Run({.name = "superfan_request",
                  .Query = [&] { return data.countedRequestId != request.Id; },
                  .Execute =
                      [&] {
                          data.lastRequestTime = madeAt;
                          data.countedRequestId = request.Id;
                          data.isRequestAwaited = false;
                          SaveData();
                          Fire(SuperfanRequestedSignal{});
                      }});
    // For a request counted before, Execute is skipped and the mark would stay set, blocking
    // further requests; it is cleared here instead.
    if (data.isRequestAwaited) {
        data.isRequestAwaited = false;
        SaveData();
    }
    ticker.SetupTickerForSuperfanRequest();
    // The helps' restore time runs from the request's creation at the services, while the cooldown
    // runs from madeAt.
    SetHelpRestoreTime(request.CreatedTime);
}

// Decides what became of a request whose answer was lost, from the board now held. Call it only
// after a fetch that succeeded: with no uncounted request on the board, it concludes that the
// services never took one.
void SuperfanSystem::SettleAwaitedRequest() {
    if (!IsRequestAwaited() || isRequesting) return;
    const std::string me = ClanSystem::Me().PlayerId();
    // The newest of the player's own superfan requests wins; of two with equal times, the later in
    // the list.
    const board::BoardRequest* latest = nullptr;
    if (const auto* shown = board::Board()) {
        for (const auto& item : shown->Data()) {
            const auto* request = std::get_if<board::BoardRequest>(&item);
            if (request && request->PlayerId == me &&
                request->RequestType == board::RequestTypes::Assistant &&
                (!latest || request->CreatedTime >= latest->CreatedTime))
                latest = request;
        }
    }
    // If "a" was the last one counted and the board's newest is "b", then "b" is the lost request
    // and is counted now. If the newest is still "a", nothing new arrived and the mark is simply
    // cleared below.
    if (latest && latest->Id != Data().countedRequestId) {
        Log::Info(kTag, "A request whose answer was lost is counted: " + latest->Id);
        CountRequest(*latest, core::ServerTime::EpochSeconds());
        Fire(SuperfanRequestSettledSignal{});
        return;
    }
    // The board holds no request that was not counted: the services never took it.
    Log::Info(kTag, "A request whose answer was lost never reached the services");
    Data().isRequestAwaited = false;
    SaveData();
    Fire(SuperfanRequestSettledSignal{});
}

// Handles a request whose answer arrives outside the callback of RequestSuperfans. It is static,
// so it has to look up the system first, and does nothing if there is none.
void SuperfanSystem::TakeLateRequest(const platform::Cloud::LateAnswer& late) {
    auto* me = DependencyResolver::Resolve<SuperfanSystem>();
    if (!me) return;
    const ClanAnswer answer = ClanSystem::ReadLate(late);
    const auto request = answer.ok ? RequestOf(answer) : std::nullopt;
    if (!request) {
        // Refused, or too old to say: the board shows whether the services hold one.
        Log::Warning(kTag, "A request that went again was not taken: " + answer.error);
        // The awaited mark is left as it is: the board fetched here comes back through
        // OnBoardFetched, which settles it either way. The fetch waits for the commit so that it
        // follows the saved state.
        persistence::AfterCommit([] {
            if (auto* board = board::Board()) board->Fetch(true);
        });
        return;
    }
    me->CountRequest(*request, core::ServerTime::EpochSeconds());
    // CountRequest comes first, so the request is already marked as counted when it enters the
    // board's data.
    if (auto* shown = board::Board()) shown->AddDataWithId(request->Id, *request);
}

void SuperfanSystem::TakeLateHelp(const platform::Cloud::LateAnswer& late) {
    auto* me = DependencyResolver::Resolve<SuperfanSystem>();
    if (!me) return;
    const ClanAnswer answer = ClanSystem::ReadLate(late);
    const Json& asked = late.request ? (*late.request)["FunctionParameter"]["data"] : Json();
    // The id is read from the request as it was sent, since a failed answer holds no request to
    // read it from.
    const std::string requestId = asked["id"].AsString();
    me->isHelpAwaited = false;
    // Tested before the general failure, because this case alone tells the player that the help is
    // dropped, and does so once that outcome is saved.
    if (answer.callError == platform::CloudErrorCode::RequestTooOld) {
        // The services may have counted it, and will not again: its reward is never paid.
        Log::Warning(kTag, "A help waited too long for its answer, and is dropped: " + requestId);
        persistence::OnceSaved(
            [] { ui::ShowMessage({.title = "ClanErrorTitle", .message = "SuperfanHelpTooOld"}); });
        return;
    }
    if (!answer.ok || !RequestOf(answer) || requestId.empty()) {
        Log::Warning(kTag, "A help that went again was not taken: " + answer.error);
        return;
    }
    // Harmless if a board fetch has already paid this help: PayForHelp finds the id in its list
    // and credits nothing more.
    me->PayForHelp(requestId);
    Fire(SuperfanHelpSentSignal{requestId});
}

void SuperfanSystem::TakeLateBots(const platform::Cloud::LateAnswer& late) {
    const ClanAnswer answer = ClanSystem::ReadLate(late);
    // A failed answer or one with no helps changes nothing on the board or in the slots, so no
    // fetch is made.
    if (!answer.ok || answer.data["helps"].AsInt() <= 0) return;
    // What the bots sent is fetched as after the on-time answer.
    persistence::AfterCommit([] {
        // The system is looked up when the commit is done, not captured beforehand, as it may be
        // gone by then.
        if (auto* me = DependencyResolver::Resolve<SuperfanSystem>()) me->Fetch({});
        if (auto* shown = board::Board()) shown->Fetch(true);
    });
}

void SuperfanSystem::AskAfterLostAnswers() {
    // Saves a fetch when no answer is outstanding. The result comes back through OnBoardFetched,
    // which pays lost helps and settles the request.
    if (!isHelpAwaited && !IsRequestAwaited()) return;
    if (auto* board = board::Board()) board->Fetch(true);
}

// The first state that fits is given. A player who is one of 5 hands on a request for 5 gets
// Helped and not Full, and a full request reads Full even when the day's quota is used up.
SuperfanSystem::HelpState SuperfanSystem::CheckForSendHelp(
    const std::string& requesterId, const std::vector<std::string>& helpingHands,
    std::size_t maxHelp) {
    const std::string me = ClanSystem::Me().PlayerId();
    if (requesterId == me) return HelpState::Own;
    if (std::ranges::count(helpingHands, me) > 0) return HelpState::Helped;
    // The services take no help past the request's size: no later try could succeed.
    if (helpingHands.size() >= maxHelp) return HelpState::Full;
    return HelpSentQuotaAvailable() ? HelpState::Open : HelpState::QuotaUsedUp;
}

// Each way out runs `done` if one was given, which OnBoardButton needs to give the tile's buttons
// back. Payment waits for an answer that holds the request.
void SuperfanSystem::SendHelp(const std::string& requestId, int characterId, Action<bool> done) {
    const auto settings = LiveOps();
    const Json data = Json::Object({{"id", requestId},
                                    {"dataId", characterId},
                                    {"scoreAdapterId", settings->adapterId},
                                    {"scoreId", settings->scoreId}});
    const auto result = board::Call(
        board::BoardFunction::SendSuperFanToClan, data,
        {this, [this, requestId, done](const ClanAnswer& answer) {
             const auto request = answer.ok ? RequestOf(answer) : std::nullopt;
             if (!request) {
                 // A refusal is told on the tile; the player stays on the board.
                 if (answer.faultCode != 0) {
                     Log::Warning(kTag, "The services refused: " + answer.error);
                     Fire(SuperfanHelpRefusedSignal{requestId, FailureText(answer)});
                 } else if (answer.isLost) {
                     // The services may have counted it: the board says so, and it is paid then.
                     Log::Warning(kTag, "A help's answer was lost: " + answer.error);
                     // Unlike the request's mark, this one is not kept in Data(). The payment does
                     // not depend on it: OnBoardFetched pays by finding the player among the
                     // helping hands, and the mark just lets AskAfterLostAnswers fetch the board.
                     isHelpAwaited = true;
                     Fire(SuperfanHelpRefusedSignal{requestId,
                                                    core::Localize("SuperfanHelpAwaitedTooltip")});
                     AskAfterLostAnswers();
                 } else {
                     ShowFailure(answer);
                 }
                 if (done) done(false);
                 return;
             }
             // Paid before the signal, so that listeners find the day's count already updated.
             PayForHelp(requestId);
             Fire(SuperfanHelpSentSignal{requestId});
             if (auto* tiles = board::BoardTiles()) {
                 tiles->AddNewTileInUI(*request, false, false);
                 if (request->HelpingHands.size() >= request->MaxHelp) {
                     // A full request leaves once its bar has filled.
                     const auto wait = static_cast<double>(LiveOps()->superfanBarFillTime);
                     // The end is reckoned from the device's clock, and useLocalTime has the timer
                     // measure by the same clock. The two must be changed together.
                     core::Timer::Me().Schedule(
                         {.endTime = core::ServerTime::DeviceTime().AddSeconds(wait),
                          .completeEvent = {this,
                                            [id = request->Id] {
                                                // The board may have closed during the wait, so its
                                                // tiles are looked up again, and the id is captured
                                                // by value because the request does not outlive the
                                                // callback.
                                                if (auto* now = board::BoardTiles())
                                                    now->RemoveATile(id);
                                            }},
                          .tag = "superfanFullRequest",
                          .useLocalTime = true});
                 }
             }
             if (done) done(true);
         }});
    if (!result.IsOk()) {
        ShowFailure(result);
        if (done) core::CoroutineScheduler::RunInNextFrame([done] { done(false); });
        return;
    }
    // Reported once the call has started, before it is known whether the help is accepted.
    Fire(analytics::SingularEventSignal{analytics::SingularEvents::clan_help_send});
    analytics::ZAVEventsManager::TrackEvent("help_sent", {{"receiver_id", requestId}});
}

void SuperfanSystem::OnBoardButton(const board::BoardItemButtonInteractionSignal& signal) {
    if (signal.type != "SuperfanHelp") return;
    // One tile sends once before its answer.
    for (const auto& button : signal.buttons) button->SetState(ui::WidgetState::NOT_INTERACTIVE);
    SendHelp(signal.id, signal.data.AsInt(),
             {this, [buttons = signal.buttons](bool) {
                  for (const auto& button : buttons) {
                      // A tile may have left the board before the answer came, so each button is
                      // checked first. The result is ignored: the buttons come back after a
                      // failure as well.
                      if (button) button->SetState(ui::WidgetState::INTERACTIVE);
                  }
              }});
}

// ---- the bots

bool SuperfanSystem::MayBotsHelp() {
    const auto settings = LiveOps();
    // A time span of 0 turns the bots off, and without a request made there is nothing for them to
    // answer.
    if (settings->botHelpTimeSpanInMins == 0 || Data().lastRequestTime <= 0) return false;
    // With 10 minutes a help and maxHelp 5, fill is 10 * 60 * 5 = 3000 seconds, and the bots are
    // called until 2 * 3000 + 60 = 6060 seconds after the last request. The widening to 64 bits
    // comes before the multiplication, so the product cannot overflow an int.
    const std::int64_t fill = static_cast<std::int64_t>(settings->botHelpTimeSpanInMins) * 60 *
                              settings->requestConfig.maxHelp;
    // A little past the time the bots need, for a clock that lagged.
    return core::ServerTime::EpochSeconds() <= Data().lastRequestTime + 2 * fill + 60;
}

void SuperfanSystem::RunBots() {
    const auto events = persistence::DataController<SuperfanApiEvents>::Data();
    if (!events || !events->bots || !ClanSystem::Me().IsInClan() || !MayBotsHelp()) return;
    // Lets one call run at a time. It stands after the other checks, so that an early return
    // cannot leave the flag set with no answer to clear it.
    if (std::exchange(isRunningBots, true)) return;
    const auto result =
        ClanSystem::Call(events->bots, Json::Object(),
                         {this, [this](const ClanAnswer& answer) {
                              isRunningBots = false;
                              if (!answer.ok) {
                                  Log::Warning(kTag, "[Superfan Bot] " + answer.error);
                                  return;
                              }
                              const int helps = answer.data["helps"].AsInt();
                              Log::Info(kTag, Format("[Superfan Bot] : {0} helps sent", helps));
                              if (helps > 0) {
                                  // The board's fetch ends in OnBoardFetched, which runs the bots
                                  // again. The chain stops at an answer with no helps, at a
                                  // failure, or when MayBotsHelp says the time is over.
                                  Fetch({});
                                  if (auto* shown = board::Board()) shown->Fetch(true);
                              }
                          }});
    // No answer will come for a call that did not start, so the flag is cleared here or the bots
    // would not be called again.
    if (!result.IsOk()) isRunningBots = false;
}

// True just when this call paid the help, false when its id was already listed. The on-time
// answer, the late answer and each board fetch may all ask for the same help, and this test keeps
// the reward to one.
bool SuperfanSystem::PayForHelp(const std::string& requestId) {
    auto& paid = Data().paidHelpIds;
    // The coins, told as they are paid, the day's count and the mark that this help was paid, as
    // one.
    const auto made =
        economy::Run({.name = "superfan_help",
                      .Query = [&] { return std::ranges::count(paid, requestId) == 0; },
                      .Execute =
                          [&] {
                              economy::Credit(helpRewards, LiveOps()->requestConfig.helpRewardId);
                              paid.push_back(requestId);
                              // The oldest id goes first: the 61st entry pushes out the one at the
                              // front.
                              if (paid.size() > kPaidHelpsKept) paid.erase(paid.begin());
                              UpdateHelpQuotaInfo();
                          }});
    return made == economy::GrantResult::Done;
}

// Catches up with what the board knows and lost answers did not tell. PayForHelp stands last in
// its condition because it pays as it is tested: it must not run for the player's own request or
// one they did not help.
void SuperfanSystem::OnBoardFetched(const backend::DataRetrievedInCacheSignal& signal) {
    if (signal.System != board::kBoardCacheName) return;
    const std::string me = ClanSystem::Me().PlayerId();
    if (const auto* shown = board::Board()) {
        for (const auto& item : shown->Data()) {
            const auto* request = std::get_if<board::BoardRequest>(&item);
            if (!request || request->RequestType != board::RequestTypes::Assistant) continue;
            if (request->PlayerId == me) SetHelpRestoreTime(request->CreatedTime);
            // A help that the services took, but whose answer never came (the game was killed
            // on the way), is paid now.
            if (request->PlayerId != me && std::ranges::count(request->HelpingHands, me) > 0 &&
                PayForHelp(request->Id)) {
                Log::Info(kTag, "A help whose answer was lost is paid: " + request->Id);
                Fire(SuperfanHelpSentSignal{request->Id});
            }
        }
        // Only a board that came answers where a lost answer stands.
        if (signal.DataResult == backend::DataResults::Completed ||
            signal.DataResult == backend::DataResults::CompletedWithNoData) {
            // A fetch that failed may leave an old board in place, which would wrongly show a
            // request as never taken; the marks then wait for the next fetch.
            isHelpAwaited = false;
            SettleAwaitedRequest();
        }
    }
    // Runs even when the fetch failed or no board is held, as RunBots has checks of its own.
    RunBots();
}

}  // namespace corvane::clans
