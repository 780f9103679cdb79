#include "game/economy/rewards/RewardController.h"

#include <algorithm>
#include <set>

#include "engine/support/Boundary.h"
#include "game/core/Core.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/configdownloads/ConfigDataAssetLoader.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::economy {

namespace {

constexpr char kLogTag[] = "Rewards";

struct RewardsJson {
    std::vector<Reward> rewards;
    FIELDS(rewards)
};

struct RewardGroupsJson {
    std::vector<RewardGroup> rewardGroups;
    FIELDS(rewardGroups)
};

Ref<persistence::ConfigDataAsset> CatalogueFile(const std::string& name) {
    return persistence::RequireConfigDataAsset(persistence::Modules::Rewards, name);
}

/// Thrown to forget the credits of a group that could not be credited whole.
struct NotWhole {};

/// Credits them as one grant: all of them, or none when one of them cannot be credited, so that a
/// group is never paid in part and then again in whole. A kind that nothing credits (an avatar) is
/// passed over, and fails only when nothing else was there; one that throws fails like one that
/// is refused. Then it answers once: success carries the first of them, failure the first that was
/// not credited, or `asked` when there was nothing to credit.
void Route(const std::vector<Reward>& granted, const Reward& asked, const RewardAction& onSuccess,
           const RewardAction& onFailure) {
    Run({.name = "reward", .Execute = [&] {
             std::optional<Reward> notCredited;
             bool wasAnyCredited = false;
             try {
                 const persistence::Transaction whole;  // forgotten when one of them fails
                 for (const Reward& reward : granted) {
                     const RewardHandler::Credit credit = RewardHandler::For(reward.type);
                     if (!credit) continue;
                     bool wasCredited = false;
                     Guard(kLogTag, [&] { wasCredited = credit(reward); });
                     if (!wasCredited) {
                         notCredited = reward;
                         throw NotWhole{};
                     }
                     wasAnyCredited = true;
                 }
             } catch (const NotWhole&) {
                 if (granted.size() > 1) {
                     Log::Warning(kLogTag, Format("{0} could not be credited, so none of {1} was",
                                                  notCredited->id, asked.id));
                 }
             }
             if (notCredited) return onFailure(*notCredited);
             if (!wasAnyCredited) return onFailure(granted.empty() ? asked : granted.front());
             onSuccess(granted.front());
         }});
}

// Read from the files as they are served, so that a download on trial is held to it too.
void CheckCatalogue(ContentReport& report) {
    std::set<std::string> known;
    for (const Reward& reward : CatalogueFile("Rewards")->GetObject<RewardsJson>().rewards) {
        report.Require(reward.Quantity > 0 && !reward.id.empty() &&
                           reward.id.find('$') == std::string::npos &&
                           (reward.type != RewardType::Booster || reward.Booster()),
                       "the reward \"" + reward.id + "\" has a bad id, quantity or booster");
        known.insert(reward.id);
    }
    const auto groups = CatalogueFile("RewardGroups")->GetObject<RewardGroupsJson>();
    for (const RewardGroup& group : groups.rewardGroups) {
        report.Require(
            std::ranges::all_of(group.rewards,
                                [&](const std::string& id) { return known.contains(id); }),
            "the reward group \"" + group.id + "\" names an unknown reward");
    }
}

const ContentRule catalogueRule(CheckCatalogue, {"Rewards"});
const persistence::GameModule module({.name = "Rewards",
                                      .forceResolve = [] { RewardController::Me(); }});

}  // namespace

RewardController::RewardController() {
    SignalManager::Subscribe(this, &RewardController::OnTrigger);
    SignalManager::Subscribe(this, &RewardController::OnDynamic);
    SignalManager::Subscribe<CheckForPendingRewardsCollect>(this,
                                                            &RewardController::CollectPending);
}

std::vector<Reward> RewardController::GetRewards(const std::string& rewardOrGroupId) {
    if (!IsKnown(rewardOrGroupId)) {
        Log::Error(kLogTag, Format("The reward details for reward/group ID {0} were not found.",
                                   rewardOrGroupId));
        return {};
    }
    const RewardGroup* group = rewardGroups.TryGetValue(rewardOrGroupId);
    if (!group) return {rewards[rewardOrGroupId]};
    // A group is paid whole or not at all: one that names an unknown reward pays nothing.
    std::vector<Reward> members;
    for (const std::string& id : group->rewards) {
        const Reward* member = rewards.TryGetValue(id);
        if (!member) {
            Log::Error(kLogTag, Format("The reward details for reward ID-{0} from reward "
                                       "group-{1} were not found.",
                                       id, group->id));
            return {};
        }
        members.push_back(*member);
    }
    return members;
}

std::optional<Reward> RewardController::FindReward(const std::string& id) {
    LoadCatalogueIfNeeded();
    const Reward* reward = rewards.TryGetValue(id);
    return reward ? std::optional(*reward) : std::nullopt;
}

bool RewardController::IsKnown(const std::string& rewardOrGroupId) {
    LoadCatalogueIfNeeded();
    return rewardGroups.HasVauleForId(rewardOrGroupId) || rewards.HasVauleForId(rewardOrGroupId);
}

void RewardController::OnTrigger(const TriggerRewardSignal& signal) {
    const std::string id = signal.rewardOrGroupId;
    const RewardAction onSuccess = signal.OnSuccessCallback;
    const RewardAction credited = [id, onSuccess](const Reward& first) {
        onSuccess(first);
        Fire(RewardCreditedSignal{id});
    };
    Route(GetRewards(id), {.id = id}, credited, signal.OnFailedCallback);
}

void RewardController::OnDynamic(const DynamicRewardSignal& signal) {
    std::vector<Reward> granted = signal.otherRewards;
    granted.insert(granted.begin(), signal.dynamicReward);
    Route(granted, signal.dynamicReward, signal.OnSuccessCallback, signal.OnFailedCallback);
}

void RewardController::PayDue(const std::string& id, const RewardAction& onFailure,
                              const std::optional<ClaimReport>& tellAs) {
    if (GetRewards(id).empty()) {
        // Nothing could ever pay it: kept, it would fail at every visit of the map.
        Log::Error(kLogTag, Format("Dropping the reward {0} that was due: it names nothing "
                                   "in the catalogue",
                                   id));
        return PendingRewards::Remove(id);
    }
    const auto paid = [&id, &tellAs](const Reward&) {
        PendingRewards::Remove(id);
        // Told once the grant is on disk, never for one that a kill or a failure undid.
        if (tellAs) PendingRewards::Tell(id, *tellAs);
    };
    const CreditedFor claimed(tellAs ? tellAs->claim : std::string());
    OnTrigger({id, paid, onFailure});
}

void RewardController::CollectPending() {
    PendingRewards::TellPaid();
    // What the next popup is about to show is granted when that closes. Each of the others is
    // told as its popup would have told it; one kept by an earlier version, with its id alone,
    // cannot say how, and is not told.
    for (const std::string& id : PendingRewards::Beyond(CurrentReward::Instance().Ids())) {
        Run({.name = "reward_due",
             .Execute = [&] { PayDue(id, {}, PendingRewards::ReportOf(id)); }});
    }
}

void RewardController::OnCatalogueUpdated() {
    isStale = true;
    // A remote value may name a reward that has only just arrived.
    DelayedFire(persistence::RemoteValuesRecheckSignal{}, 0);
}

void RewardController::LoadCatalogueIfNeeded() {
    if (!isStale) return;
    const auto rewardsFile = CatalogueFile("Rewards");
    const auto groupsFile = CatalogueFile("RewardGroups");
    rewards.Initialize(rewardsFile->GetObject<RewardsJson>().rewards);
    rewardGroups.Initialize(groupsFile->GetObject<RewardGroupsJson>().rewardGroups);
    for (const auto& file : {rewardsFile, groupsFile}) {
        file->OnConfigDataAssetUpdated.Add(this, &RewardController::OnCatalogueUpdated);
    }
    isStale = false;
}

std::vector<Reward> RewardsOf(const std::string& rewardOrGroupId) {
    return RewardController::Me().GetRewards(rewardOrGroupId);
}
std::optional<Reward> FindReward(const std::string& id) {
    return RewardController::Me().FindReward(id);
}
bool IsKnownReward(const std::string& rewardOrGroupId) {
    return RewardController::Me().IsKnown(rewardOrGroupId);
}

}  // namespace corvane::economy
