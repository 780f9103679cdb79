/*
 * Holds the player's clan state and carries it through joining, founding and refreshing, so that a
 * lost or late answer doesn't lose the player's clan or gems. Calls go through Send or Call, and
 * their answers are brought to one form by Read before the methods act on them. What must outlast
 * a relaunch, such as an open payment or an awaited join, is marked in the saved record. Login,
 * the return of the network and late answers then settle those marks by asking the services where
 * the player stands.
 */
#include "game/clans/core/ClanSystem.h"

#include <algorithm>
#include <memory>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/clans/core/ClanPrefetch.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/KeptRequest.h"

namespace corvane::clans {

REGISTER(ClanApiEvents);

namespace {

constexpr char kTag[] = "Clans";

// The one saved record behind ClanSystem::Data; every change to it has to be followed by SaveData
// to be kept.
const persistence::SyncedRecord<ClanData> clanRecord{"Clans", {.shouldEncrypt = false}};

// Sorts an answer into three cases: no usable answer, a delivered refusal, and a success with its
// data. A faultCode other than 0 marks a refusal, which SettlePendingCreate relies on to tell it
// from silence.
ClanAnswer Read(bool status, const backend::ApiAnswer& answer) {
    ClanAnswer read;
    if (const auto* contract = std::get_if<backend::ErrorContract>(&answer)) {
        read.faultCode = contract->faultContractCode.Code;
    }
    const Json* members = std::get_if<Json>(&answer);
    // A good status without a JSON body counts as a failure too, since there is nothing to read.
    if (!status || members == nullptr) {
        const auto* error = std::get_if<platform::CloudError>(&answer);
        // An answer cut short, or none that the game could read, is no answer either.
        read.isLost = error && (error->Error == platform::CloudErrorCode::ConnectionError ||
                                error->Error == platform::CloudErrorCode::ServiceUnavailable);
        if (error) read.callError = error->Error;
        read.error = backend::Describe(answer);
        read.message = backend::GetMessageForError(answer);
        return read;
    }
    // A delivered answer that carries an error is a refusal, whatever the status says.
    if (const Json& error = (*members)["error"]; !error.IsNull()) {
        read.error = error.Dump();
        read.faultCode = error["faultContractCode"].AsInt();
        read.message = {"ErrorMsg2", std::to_string(read.faultCode)};
        return read;
    }
    read.ok = true;
    read.data = (*members)["data"];
    return read;
}

/// What the services hold now, read once the step that took a late answer is on the disk.
template <void (ClanSystem::*Ask)()>
void AskAfresh() {
    persistence::AfterCommit([] {
        // The system is looked up when the commit is done, not when the question is queued, as it
        // may be gone by then.
        if (auto* system = DependencyResolver::Resolve<ClanSystem>()) (system->*Ask)();
    });
}

/// The late answer to a join or a switch, taken as its screen takes the answer: the player is in
/// the clan, and its welcome waits on the clan's screen. One refused or too old leaves the
/// services to say where the player is.
void TakeLateJoin(const platform::Cloud::LateAnswer& late) {
    auto* system = DependencyResolver::Resolve<ClanSystem>();
    if (!system) return;
    const ClanAnswer read = ClanSystem::ReadLate(late);
    const auto group = read.ok ? TryFromJsonText<GroupInfo>(read.data.Dump()) : std::nullopt;
    // A refusal, an unreadable body and an empty group id are treated alike: none of them says
    // which clan the player is in.
    if (!group || group->groupId.empty()) return AskAfresh<&ClanSystem::SettleAwaitedJoin>();
    Log::Info(kTag, "A join whose answer came late is taken: " + group->groupId);
    // The clan id must be in the record first, because RefreshClan asks for the clan that the
    // record names.
    system->OnJoined(group->groupId);
    AskAfresh<&ClanSystem::RefreshClan>();
}

/// Made or not, the services say whether the player leads a new clan, and its gems settle then.
void TakeLateCreate(const platform::Cloud::LateAnswer&) {
    AskAfresh<&ClanSystem::SettlePendingCreate>();
}

/// The clan's own page, its requests and its members, read again.
void TakeLateClanChange(const platform::Cloud::LateAnswer&) {
    AskAfresh<&ClanSystem::RefreshClan>();
}

// Both the table of late answers and the search for kept requests use this key, so a call is
// recognised in the same way in both places.
std::string ClanKind(const char* function) {
    return platform::Cloud::KindOf("ExecuteFunction", function);
}

/// Whether the player's call to found a clan still waits for its answer, to go again after a
/// relaunch or with the network back: until it is answered, the services may yet make the clan.
bool IsCreateStillAsked() {
    const std::string kind = ClanKind("CreateClan");
    return std::ranges::any_of(platform::KeptRequest::ToSendAgain(), [&kind](const auto& call) {
        // A call kept for another player on this device doesn't count.
        return call.kind == kind && call.player == platform::Cloud::PlayerId();
    });
}

const persistence::GameModule module({.name = "Clans",
                                      .registerServices =
                                          [] {
                                              // One instance is registered under both types, so
                                              // users of the interface and of the class share the
                                              // same state.
                                              auto system = std::make_shared<ClanSystem>();
                                              DependencyResolver::Register<ClanSystem>(system);
                                              DependencyResolver::Register<IClanSystem>(system);
                                          },
                                      .lateAnswers = {
                                          {ClanKind("AutoJoin"), &TakeLateJoin},
                                          {ClanKind("SwitchOrJoinClan"), &TakeLateJoin},
                                          {ClanKind("CreateClan"), &TakeLateCreate},
                                          {ClanKind("UpdateClanInfo"), &TakeLateClanChange},
                                          {ClanKind("AnswerJoinRequest"), &TakeLateClanChange},
                                          {ClanKind("ApplyToJoin"), &TakeLateClanChange},
                                      }});

/// Gems or coins that the welcome gift brought.
void ReportJoinReward(const economy::Reward& reward) {
    const auto currency = economy::CurrencyTypeOf(reward.type);
    // Rewards that are no currency are left out of this report, and so is cash.
    if (!currency || reward.type == economy::RewardType::CashCurrency) return;
    const auto here = analytics::Whereabouts::Current();
    Fire(analytics::CustomCurrencyAnalyticsValues{
        *currency,
        {"clan", "clan_entry"},
        {double(reward.Quantity), double(here.WorldId()), double(here.RestaurantId()),
         double(here.level)}});
}

}  // namespace

Ref<ClanApiEvents> ClanApiEvents::Me() {
    return persistence::DataController<ClanApiEvents>::Data();
}

ClanSystem::ClanSystem() {
    // The asker's query is filled in place. The totals are those booked so far: PayForNewClan adds
    // a new spend in its Execute step.
    SignalManager::Subscribe<ClanSpendingQuery>(this, [this](ClanSpendingQuery& query) {
        query.TotalGemsSunk = Data().TotalGemsSunk;
        query.TotalGemsSunkToDiscardQuest = Data().TotalGemsSunkToDiscardQuest;
    });
    SignalManager::Subscribe<backend::LoginSuccess>(this, [this] {
        SettlePendingCreate();
        SettleAwaitedJoin();
    });
    SignalManager::Subscribe<core::NetworkStateChanged>(
        this, [this](const core::NetworkStateChanged& changed) {
            // Losing the network settles nothing; only its return is worth a question.
            if (!changed.hasInternetConnectivity) return;
            SettlePendingCreate();
            SettleAwaitedJoin();
        });
    SignalManager::Subscribe<core::ReadyToStartGame>(this, [this] { PrefetchClanReads(*this); });
}

// Hands out the live record and not a copy. A change is seen by all at once, but is on the disk
// only after SaveData.
ClanData& ClanSystem::Data() { return *clanRecord; }

void ClanSystem::SaveData() { clanRecord.Save(); }

bool ClanSystem::IsClanUnlocked() const {
    const auto liveOps = ClanLiveOpsData::Me();
    // The kill switch wins over a condition that has been met.
    return !liveOps->killSwitch && level::IsConditionMet(liveOps->unlockCondition);
}

std::string ClanSystem::PlayerId() const { return backend::LoggedInPlayer().CurrentPlayerId; }

// Failure shows in two ways: a call that could not start is told by the returned Result, and one
// that was answered badly by the ClanAnswer given to done. Callers who want a single path use
// Send.
backend::Result ClanSystem::Call(Ref<backend::ApiEvent> event, const Json& payload,
                                 ClanAnswerAction done, const std::string& requestId) {
    backend::Result result = backend::ApiEventInvoker::Invoke(
        event,
        [done](bool status, const backend::ApiAnswer& answer) {
            const ClanAnswer read = Read(status, answer);
            if (!read.ok) Log::Warning(kTag, "Status: Fail, Res: " + read.error);
            done(read);
        },
        payload, requestId);
    if (!result.IsOk()) {
        Log::Error(kTag, "The call did not execute due to Error Code: " + result.Name());
    }
    return result;
}

ClanAnswer ClanSystem::ReadLate(const platform::Cloud::LateAnswer& late) {
    const backend::ApiAnswer answer = backend::LateAnswerOf(late);
    // A late answer has no status of its own, so holding a JSON body stands in for it. From there
    // on it is read just as a prompt one.
    return Read(std::holds_alternative<Json>(answer), answer);
}

// Turns a call that could not start into a failed answer, so the caller handles every failure in
// done.
void ClanSystem::Send(Ref<backend::ApiEvent> event, const Json& payload, ClanAnswerAction done) {
    const backend::Result result = Call(event, payload, done);
    if (result.IsOk()) return;
    ClanAnswer failed;
    failed.error = result.Name();
    failed.message = backend::GetMessageForError(result);
    // Put off to the next frame, so that done runs after the caller has returned and finished its
    // own set-up.
    core::CoroutineScheduler::RunInNextFrame([done, failed] { done(failed); });
}

// Reads the settings, roles and locations side by side and calls done once, after the last of the
// three. When all are already held, no call is sent.
void ClanSystem::FetchReferenceData(ClanAnswerAction done) {
    ClanAnswer fine;
    fine.ok = true;
    if (meta && !locations.empty() && !roles.empty()) {
        core::CoroutineScheduler::RunInNextFrame([done, fine] { done(fine); });
        return;
    }
    const auto events = ClanApiEvents::Me();
    // Must equal the number of send calls below: a higher number would keep done from being
    // called, a lower one would call it too early. It is shared because the answers arrive after
    // this method has returned.
    auto pending = std::make_shared<int>(3);
    auto outcome = std::make_shared<ClanAnswer>(fine);
    const auto finish = [pending, outcome, done](const ClanAnswer& answer) {
        // The first failure is the one reported, and the others are still awaited. If the roles
        // fail between two good answers, pending goes 3, 2, 1, 0 and done gets the roles' failure.
        if (outcome->ok && !answer.ok) *outcome = answer;
        if (--*pending == 0) done(*outcome);
    };
    const auto send = [&](Ref<backend::ApiEvent> event, auto keep) {
        Send(event, Json::Object(), [finish, keep](const ClanAnswer& answer) {
            // The data is stored before the answer is counted, so everything that could be read is
            // in place when done runs.
            if (answer.ok) keep(answer.data);
            finish(answer);
        });
    };
    // Settings that cannot be parsed leave meta empty, so the next call asks for all three again.
    send(events->meta,
         [this](const Json& data) { meta = TryFromJsonText<ClanSystemMeta>(data.Dump()); });
    send(events->roles, [this](const Json& data) {
        // Roles missing from the answer stay as they were.
        for (auto& role : TryFromJsonText<std::vector<RoleActionInfo>>(data.Dump())
                              .value_or(std::vector<RoleActionInfo>{})) {
            // A role that comes again replaces the one held under its id, so no id stands twice in
            // the list.
            std::erase_if(roles, [&](const auto& known) { return known.id == role.id; });
            roles.push_back(std::move(role));
        }
    });
    send(events->locations, [this](const Json& data) {
        // An unreadable list keeps the locations held before.
        if (auto read = TryFromJsonText<std::vector<ClanLocation>>(data.Dump())) {
            locations = std::move(*read);
        }
    });
}

// Two reads in a row: the clan's page first, then its members, each stored as it arrives. A failed
// page ends the chain, so done may come without the members having been asked for.
void ClanSystem::FetchClan(ClanAnswerAction done) {
    const auto events = ClanApiEvents::Me();
    // Built once for both reads, so the members asked for are those of the clan whose page was
    // requested.
    const Json payload = Json::Object({{"clanId", Data().clanId}});
    const auto membersRead = [this, done](const ClanAnswer& answer) {
        if (answer.ok) {
            // An answer that cannot be parsed empties the list, and the signal below still goes
            // out.
            members = TryFromJsonText<std::vector<PlayerClanMembershipInfo>>(answer.data.Dump())
                          .value_or(std::vector<PlayerClanMembershipInfo>{});
            // The player is known by id: a namesake's help is not theirs.
            for (const auto& member : members) {
                if (member.id != PlayerId() || !member.membershipData) continue;
                auto& data = Data();
                const auto help =
                    member.membershipData->GetScore(ClanLiveOpsData::Me()->scoreIdForClanHelp);
                // Saved only when the role or the help count has changed, since this runs on each
                // periodic refresh.
                if (data.roleId != member.membershipData->RoleId || data.totalHelpSent != help) {
                    data.roleId = member.membershipData->RoleId;
                    data.totalHelpSent = help;
                    SaveData();
                }
            }
            // Sent after the player's own role and help are in the record, so listeners read the
            // new values.
            Fire(ClanUpdatedSignal{Data().clanId});
        }
        done(answer);
    };
    const auto clanRead = [this, done, membersRead, payload, events](const ClanAnswer& answer) {
        auto read = answer.ok ? TryFromJsonText<Clan>(answer.data.Dump()) : std::nullopt;
        // A delivered page that cannot be parsed is turned into a failure here, because its answer
        // still says ok.
        if (!read) {
            ClanAnswer failed = answer;
            failed.ok = false;
            return done(failed);
        }
        clan = std::move(*read);
        auto& data = Data();
        data.name = clan->Name;
        data.clanId = clan->Id;
        // A clan without an emblem gets the one from the settings, so the record has a picture to
        // show.
        data.emblemJson =
            clan->Emblem.empty() ? ClanLiveOpsData::Me()->DefaultEmblemSpriteJson : clan->Emblem;
        SaveData();
        Send(events->members, payload, membersRead);
    };
    Send(events->clanInfo, payload, clanRead);
}

// The outcome is not returned: listeners learn of a good read by ClanUpdatedSignal, and a failed
// one leaves what is held.
void ClanSystem::RefreshClan() {
    if (!IsInClan()) return;
    FetchClan([](const ClanAnswer&) {});
}

// The single place where the player's clan changes, for prompt, late and settled answers alike. On
// a move from A to B it reports and clears A's counters, records B, notes the messages owed to
// both, saves, and then signals leaving A before joining B. On a first join there is no clan to
// leave.
void ClanSystem::OnJoined(const std::string& clanId) {
    auto& data = Data();
    const std::string old = data.clanId;
    // The same join can be told twice, by its own answer and by a later question to the services.
    // The second one changes nothing.
    if (old == clanId && data.clanIdForSwitchCheck == clanId) return;
    // The counters of the old clan end with it, once.
    if (data.clanIdForSwitchCheck != clanId) {
        // Asked before the signals below, while the count of completed quests is still that of the
        // old clan.
        const int quests = Fire(ClanQuestsInCurrentClanQuery{}).completed;
        Fire(analytics::CustomAWSAnalytics{
            "clan_quest_end",
            {},
            {double(quests), double(data.TotalGemsSourcedInCurrentClan),
             double(data.TotalCoinsSourcedInCurrentClan),
             double(data.TotalTrophiesCollectedInCurrentClan)}});
        data.TotalTrophiesCollectedInCurrentClan = 0;
        data.TotalCoinsSourcedInCurrentClan = 0;
        data.TotalGemsSourcedInCurrentClan = 0;
        // A first join is greeted by its reward; a later one by the welcome.
        if (data.clanIdForSwitchCheck) switchedToClanId = clanId;
        // Set after the test above, which needs to know whether there was an earlier clan at all.
        data.clanIdForSwitchCheck = clanId;
    }
    data.clanId = clanId;
    // The new role isn't known yet; FetchClan fills it in from the members, and SettleNewClan sets
    // it for a founder.
    data.roleId = 0;
    data.isJoinAwaited = false;
    // The id is made now and saved with the new clan, so the message still owed after a relaunch
    // keeps the same id.
    if (old != clanId) data.owedJoinMessage = platform::KeptRequest::NewId();
    if (!old.empty() && old != clanId)
        data.owedLeaveMessage = {platform::KeptRequest::NewId(), old};
    // Saved before the signals, so listeners find the new clan in the record and a kill in between
    // doesn't lose the join.
    SaveData();
    if (!old.empty() && old != clanId) Fire(ClanLeftSignal{old});
    if (old != clanId) Fire(ClanJoinedSignal{clanId});
}

// Takes the gems and notes the open payment in one transaction, before the clan is asked for. True
// means that the gems are taken, and that the payment must later be closed by SettleNewClan.
bool ClanSystem::PayForNewClan(int gems) {
    auto& data = Data();
    const economy::GrantResult made = economy::Run(
        {.name = "clan_create",
         .price = {.currencies = {economy::Gems(static_cast<std::uint32_t>(gems))},
                   .source = "clan",
                   .itemPurchased = "create_clan",
                   .openStoreOnFailure = false},
         .Query = [&data] { return data.pendingCreate.gems <= 0; },  // one clan at a time
         .Execute =
             [&] {
                 data.TotalGemsSunk += gems;
                 // The clan of the moment is kept with the gems, so that SettlePendingCreate can
                 // tell a newly founded clan from the one the player was in before. Gems above 0
                 // mark the payment as open.
                 data.pendingCreate = {gems, data.clanId};
                 SaveData();
             }});
    // Opening the store is left to this code by openStoreOnFailure, so that the screen's name is
    // announced first. A refusal because another clan is still pending opens nothing.
    if (made == economy::GrantResult::Short) {
        Fire(monetization::IapOpenScreenName{"clan"});
        flow::Raise(*this, economy::kOpenStoreEvent);
    }
    return made == economy::GrantResult::Done;
}

// Closes the open payment in one of two ways: with an id the player becomes the leader of that
// clan, with an empty one the gems are returned.
void ClanSystem::SettleNewClan(const std::string& clanId) {
    auto& data = Data();
    // Copied, because the payment is cleared before the refund uses the amount.
    const int gems = data.pendingCreate.gems;
    economy::Run({.name = "clan_create_settled",
                  .Query = [gems] { return gems > 0; },  // no: settled already
                  .Execute =
                      [&] {
                          // Cleared in the same transaction as the refund or the join, so a second
                          // settlement finds 0 gems and is turned away by the query.
                          data.pendingCreate = {};
                          if (clanId.empty()) {
                              // The gems come back; what was sunk stays counted, as the spend
                              // reported it.
                              Fire(economy::CollectCurrencySignalData{
                                  .currency = economy::Gems(static_cast<std::uint32_t>(gems)),
                                  .source = "create_house_return",
                                  .canSendDefaultValues = true});
                              SaveData();
                              return;
                          }
                          OnJoined(clanId);
                          // Must come after OnJoined, which sets the role to 0; hence the second
                          // save.
                          data.roleId = kLeaderRoleId;
                          SaveData();
                      }});
}

// The mark is saved so that a join whose answer is lost, even by a kill of the game, is looked
// into by SettleAwaitedJoin.
void ClanSystem::NoteJoinAsked() {
    Data().isJoinAwaited = true;
    SaveData();
}

// Asks in two steps: whether the player is a member at all, and if so, of which clan. The mark
// stays when either question fails, so a later login or return of the network asks again.
void ClanSystem::SettleAwaitedJoin() {
    if (!Data().isJoinAwaited || isAskingForJoin || !IsClanUnlocked()) return;
    // Login and the return of the network can come close together; the flag keeps the second from
    // asking in parallel.
    isAskingForJoin = true;
    Send(ClanApiEvents::Me()->status, Json::Object(), [this](const ClanAnswer& status) {
        if (!status.ok) {
            isAskingForJoin = false;  // asked again at the next login or return of the network
            return;
        }
        // A clear answer other than membership ends the wait: the join did not take place.
        if (status.data.AsString() != "Member") {
            isAskingForJoin = false;
            Data().isJoinAwaited = false;
            SaveData();
            return;
        }
        Send(ClanApiEvents::Me()->playerInfo, Json::Object(), [this](const ClanAnswer& answer) {
            isAskingForJoin = false;
            const auto info = answer.ok
                                  ? TryFromJsonText<PlayerClanMembershipInfo>(answer.data.Dump())
                                  : std::nullopt;
            if (!info || !info->membershipData) return;
            Log::Info(kTag,
                      "A join whose answer was lost is taken: " + info->membershipData->ClanId);
            // Before the refresh, which reads the clan id that this writes.
            OnJoined(info->membershipData->ClanId);
            RefreshClan();
        });
    });
}

// Finds out whether a paid clan was made, and closes the payment accordingly. While the services
// give no clear answer, the payment stays open for the next try.
void ClanSystem::SettlePendingCreate() {
    if (Data().pendingCreate.gems <= 0 || isSettling) return;
    isSettling = true;
    // Noted before the question, to be compared with the state when the answer arrives.
    const bool wasCreateAsked = IsCreateStillAsked();
    Send(ClanApiEvents::Me()->playerInfo, Json::Object(),
         [this, wasCreateAsked](const ClanAnswer& answer) {
             isSettling = false;
             const auto& pending = Data().pendingCreate;
             // The payment may have been settled while the question was on its way.
             if (pending.gems <= 0) return;
             // A refusal says that the player is in no clan; no answer says nothing.
             if (!answer.ok && answer.faultCode == 0) return;
             const auto info = answer.ok
                                   ? TryFromJsonText<PlayerClanMembershipInfo>(answer.data.Dump())
                                   : std::nullopt;
             const ClanMember* member =
                 info && info->membershipData ? &*info->membershipData : nullptr;
             // All three must hold. A player who already led clan A and paid for another is still
             // told A until the new one exists; A equals fromClanId, so it is not mistaken for the
             // new clan.
             if (member && !member->ClanId.empty() && member->ClanId != pending.fromClanId &&
                 member->RoleId == kLeaderRoleId) {
                 return SettleNewClan(member->ClanId);
             }
             // No new clan yet, while the call that founds it may still go: the gems wait for its
             // answer, which asks again, lest they come back and the clan be made all the same. One
             // answered while this was asked may have made it since.
             if (IsCreateStillAsked()) return;
             // The call was open when this was asked and is closed now, so the answer may be older
             // than the clan. The second round starts with no call open and can decide.
             if (wasCreateAsked) return SettlePendingCreate();
             SettleNewClan("");
         });
}

// Pays the gift for the first join at most once, and calls done whether it was paid, refused or
// already given, so the popup that waits on it can close.
void ClanSystem::CreditJoinReward(Action<> done) {
    if (Data().IsFirstTimeRewardGiven) return done();
    const std::string rewardId = ClanLiveOpsData::Me()->RewardId;
    if (!economy::IsKnownReward(rewardId)) {
        // Nothing can pay it: the popup closes all the same, and the gift waits for a reward.
        Log::Error(kTag, "The join reward \"" + rewardId + "\" is no reward of the catalogue");
        core::CoroutineScheduler::RunInNextFrame(done);
        return;
    }
    // The reward and its mark are saved as one: a kill pays exactly once.
    economy::Run({.name = "clan_join_reward", .Execute = [&] {
                      const auto paid = [this, done](const economy::Reward& reward) {
                          // Set in the callback of a reward that was really paid; an unpaid one
                          // leaves the mark off.
                          Data().IsFirstTimeRewardGiven = true;
                          SaveData();
                          ReportJoinReward(reward);
                          done();
                      };
                      // Not paid: the popup closes all the same, and the gift is offered again at
                      // the next look.
                      const auto unpaid = [done](auto&&...) { done(); };
                      Fire(economy::TriggerRewardSignal{rewardId, {this, paid}, {this, unpaid}});
                  }});
}

// Null when the roles are not read yet or the id is unknown. The pointer leads into the roles
// list, which a later read of the roles changes, so it should be used at once and not kept.
const RoleActionInfo* ClanSystem::Role(int id) const {
    for (const auto& role : roles) {
        if (role.id == id) return &role;
    }
    return nullptr;
}

}  // namespace corvane::clans
