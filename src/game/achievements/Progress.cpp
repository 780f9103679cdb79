/*
 * Does the arithmetic of achievement progress on saved entries: adds amounts, completes
 * milestones, carries the surplus on and works out which rewards are still to be claimed. Progress
 * picks the running milestone; AddToMilestone and CompleteMilestone then call each other until the
 * amount is used up, telling the callbacks on the way. An Infinite achievement runs on milestone 1
 * alone and its currentMilestoneId is its completions plus one, where other types keep the id of
 * the running milestone. rewardsReceivedCount is set against that id to find pending rewards, so
 * claims go in order.
 */
#include "game/achievements/Progress.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/Core.h"

namespace corvane::achievements {

namespace {

constexpr char kLogTag[] = "Achievements";

void Restart(MilestoneProgress& milestone) {
    milestone.progress = 0;
    milestone.isComplete = false;
    milestone.isRewardCollected = false;
}

// Holds references to the callbacks, so it must not outlive the call to Progress that builds it.
// Either callback may be empty and is tested before use.
struct Listeners {
    const MilestoneCompleted& milestone;
    const AchievementCompleted& achievement;
};

void CompleteMilestone(ProgressJson& entry, int milestoneId, int carryOver,
                       const Listeners& completed);

/// Adds to one milestone; force lets a complete one take more and restart from 0 when it
/// completes again (Infinite). Answers false when the milestone refuses.
bool AddToMilestone(ProgressJson& entry, MilestoneProgress& milestone, int amount, bool force,
                    const Listeners& completed) {
    if (milestone.isComplete && !force) {
        Log::Error(kLogTag, Format("The milestone of ID-{0}, has already been completed. No "
                                   "further progress can be made.",
                                   milestone.milestoneId));
        return false;
    }
    // A negative amount takes progress back, but not below 0: 3 with -5 gives 0.
    const int sum = std::max(0, milestone.progress + amount);
    milestone.progress = sum;
    if (sum < milestone.target) return true;
    milestone.isComplete = true;
    // What exceeds the target is passed on, not stored here: at 7 of 10, an amount of 5 makes 12,
    // so 10 is stored and 2 carried over.
    milestone.progress = force ? 0 : milestone.target;
    CompleteMilestone(entry, milestone.milestoneId, sum - milestone.target, completed);
    return true;
}

void CompleteMilestone(ProgressJson& entry, int milestoneId, int carryOver,
                       const Listeners& completed) {
    // An Infinite achievement fills the same milestone again while the surplus lasts. At 7 of 10
    // with 25 added, the sum is 32: the completions carry over 22, 12 and then 2, progress ends at
    // 2 and currentMilestoneId goes from 1 to 4.
    if (entry.IsInfinite()) {
        const bool isFirstCompletion = entry.currentMilestoneId <= 1;
        // Every completion adds one to the current id and is claimable once.
        entry.currentMilestoneId = std::max(entry.currentMilestoneId, 1) + 1;
        if (isFirstCompletion && completed.achievement) completed.achievement(entry.achievementID);
        MilestoneProgress* first = entry.Milestone(1);
        if (first) {
            Restart(*first);
            // A target of 0 or below would use up none of the surplus, and the two functions would
            // call each other without end.
            if (first->target > 0 && carryOver > 0) {
                AddToMilestone(entry, *first, carryOver, true, completed);
            }
        }
        if (completed.milestone) completed.milestone(entry.achievementID, milestoneId);
        return;
    }
    if (milestoneId < entry.Target()) {
        // The id moves on before the surplus is added, because the next milestone may complete in
        // turn and set it further.
        entry.currentMilestoneId = milestoneId + 1;
        if (MilestoneProgress* next = entry.Milestone(entry.currentMilestoneId)) {
            // Called even with a surplus of 0: a next milestone whose saved progress already
            // reaches its target then completes at once.
            if (!next->isComplete) AddToMilestone(entry, *next, carryOver, false, completed);
        }
    } else {
        entry.currentMilestoneId = entry.Target();
        if (completed.achievement) completed.achievement(entry.achievementID);
    }
    // Told after the recursion above, so when one amount completes milestones 1 and 2, 2 is
    // reported before 1.
    if (completed.milestone) completed.milestone(entry.achievementID, milestoneId);
}

}  // namespace

// Searches by id, not by position. The pointer goes stale when milestones are added to the entry
// or removed from it.
MilestoneProgress* ProgressJson::Milestone(int id) {
    const auto found = std::ranges::find(milestones, id, &MilestoneProgress::milestoneId);
    return found == milestones.end() ? nullptr : &*found;
}

const MilestoneProgress* ProgressJson::Milestone(int id) const {
    return const_cast<ProgressJson*>(this)->Milestone(id);
}

const MilestoneProgress& ProgressJson::CurrentMilestone() const {
    const int id = IsInfinite() ? 1 : currentMilestoneId;
    if (const MilestoneProgress* milestone = Milestone(id)) return *milestone;
    throw std::out_of_range(Format("The achievement {0} has no milestone {1}", achievementID, id));
}

// The number of milestones stands for the last id, which holds as long as the ids run 1, 2, 3
// without gaps.
int ProgressJson::Target() const {
    return IsInfinite() ? currentMilestoneId : static_cast<int>(milestones.size());
}

// After its first completion an Infinite achievement stays complete here, which is why CanProgress
// lets that type through separately.
bool ProgressJson::IsComplete() const {
    if (IsInfinite()) return currentMilestoneId > 1;
    const MilestoneProgress* current = Milestone(currentMilestoneId);
    return current && currentMilestoneId >= Target() && current->isComplete;
}

// Fewer claims than milestones passed means one is pending: current 3 with 1 claim gives 1 < 2.
// With the claims level, only the last milestone of a finite achievement can still owe a reward,
// once it is complete: 3 milestones, current 3, 2 claims.
bool ProgressJson::IsRewardsPending() const {
    if (rewardsReceivedCount < currentMilestoneId - 1) return true;
    if (Target() != rewardsReceivedCount + 1) return false;
    const MilestoneProgress* current = Milestone(IsInfinite() ? 1 : currentMilestoneId);
    return current && current->isComplete && !IsInfinite();
}

const MilestoneProgress& ProgressJson::GetFirstPendingMilestoneOrCurrentMilestone() const {
    if (IsRewardsPending()) {
        if (const MilestoneProgress* pending = Milestone(PendingRewardMilestone(*this))) {
            return *pending;
        }
    }
    return CurrentMilestone();
}

ProgressJson* AchievementData::Find(int achievementId) {
    const auto found =
        std::ranges::find(ProgressionJson.achivements, achievementId, &ProgressJson::achievementID);
    return found == ProgressionJson.achivements.end() ? nullptr : &*found;
}

const ProgressJson* AchievementData::Find(int achievementId) const {
    return const_cast<AchievementData*>(this)->Find(achievementId);
}

bool AchievementData::IsSegmentRewarded(int segmentId) const {
    return std::ranges::any_of(
        Segments, [&](const auto& it) { return it.ID != 0 && it.ID == segmentId && it.Rewarded; });
}

ProgressJson NewProgress(const AchievementDataObject& definition) {
    ProgressJson entry{.achievementID = definition.AchievementId,
                       .achievementType = static_cast<int>(definition.achievementType)};
    for (const AchievementMilestone& milestone : definition.milestones) {
        // A target of 0 or below is met from the start.
        const int target = milestone.MilestoneCondition;
        entry.milestones.push_back({.milestoneId = milestone.MilestoneId,
                                    .progress = target <= 0 ? target : 0,
                                    .target = target,
                                    .isComplete = target <= 0});
    }
    return entry;
}

void Progress(ProgressJson& entry, int amount, const MilestoneCompleted& completed,
              const AchievementCompleted& achieved) {
    // A finite achievement that is done stops here, before AddToMilestone would log an error for
    // it.
    if (!entry.CanProgress() || entry.milestones.empty()) return;
    MilestoneProgress* current = entry.Milestone(entry.IsInfinite() ? 1 : entry.currentMilestoneId);
    if (!current) return;
    AddToMilestone(entry, *current, amount, entry.IsInfinite(), {completed, achieved});
}

void MilestoneReset(ProgressJson& entry) {
    // A broken streak starts its running milestone again; one that is reached, and perhaps paid,
    // stays reached.
    MilestoneProgress* current = entry.Milestone(entry.IsInfinite() ? 1 : entry.currentMilestoneId);
    if (current && !current->isComplete) Restart(*current);
}

// Pools the progress from this milestone on and deals it out again in id order. With targets 10
// and 20 holding 10 and 5, raising the first to 12 pools 15: the first takes 12 and the second
// keeps 3. Raised to 20 instead, the first takes all 15 and becomes the running milestone again.
bool RaiseTarget(ProgressJson& entry, int milestoneId, int target) {
    MilestoneProgress* raised = entry.Milestone(milestoneId);
    if (!raised || raised->isRewardCollected || target <= raised->target) return false;
    raised->target = target;
    // Claims go in order, so every milestone from this one on is unclaimed.
    std::vector<MilestoneProgress*> unclaimed;
    int total = 0;
    for (int id = milestoneId; MilestoneProgress* milestone = entry.Milestone(id); ++id) {
        total += std::exchange(milestone->progress, 0);
        unclaimed.push_back(milestone);
    }
    for (MilestoneProgress* milestone : unclaimed) {
        milestone->progress = std::min(total, milestone->target);
        total -= milestone->progress;
        milestone->isComplete = milestone->progress >= milestone->target;
    }
    const auto open = std::ranges::find_if(
        unclaimed, [](const MilestoneProgress* milestone) { return !milestone->isComplete; });
    // An Infinite id counts completions, so it must not be replaced by a milestone's id.
    if (open != unclaimed.end() && !entry.IsInfinite())
        entry.currentMilestoneId = (*open)->milestoneId;
    return true;
}

int PendingRewardMilestone(const ProgressJson& entry) {
    if (entry.IsInfinite()) return 1;
    return entry.IsRewardsPending() ? entry.rewardsReceivedCount + 1 : entry.currentMilestoneId;
}

bool RewardCollected(ProgressJson& entry) {
    if (!entry.IsRewardsPending()) return false;
    // Worked out before the count goes up, because it is derived from the count: with 1 claim
    // made, it names milestone 2.
    const int milestoneId = PendingRewardMilestone(entry);
    ++entry.rewardsReceivedCount;
    // An Infinite achievement's milestone restarts with each completion: only the count marks it.
    if (entry.IsInfinite()) return true;
    if (MilestoneProgress* milestone = entry.Milestone(milestoneId)) {
        milestone->isRewardCollected = true;
    }
    return true;
}

void SyncTargetDataWithConfig(ProgressionJson& progression, const AchievementsHolder& definitions) {
    for (ProgressJson& entry : progression.achivements) {
        const AchievementDataObject* definition = definitions.Find(entry.achievementID);
        if (!definition) continue;
        // Goes first, because GetMilestoneTargetCondition below throws for a milestone that the
        // definition lacks.
        std::erase_if(entry.milestones, [&](const MilestoneProgress& saved) {
            if (definition->Milestone(saved.milestoneId)) return false;
            Log::Warning(kLogTag, Format("The achievement {0} no longer has milestone {1}: it is "
                                         "left out",
                                         entry.achievementID, saved.milestoneId));
            return true;
        });
        int current = -1;
        auto& milestones = entry.milestones;
        for (std::size_t i = 0; i < milestones.size(); ++i) {
            MilestoneProgress& saved = milestones[i];
            const int condition = definition->GetMilestoneTargetCondition(saved.milestoneId);
            // A claimed milestone keeps its old target, so one that is already paid does not open
            // again.
            if (saved.target == condition || saved.isRewardCollected) continue;
            saved.target = condition;
            saved.isComplete = saved.progress >= condition;
            // A lowered target hands its surplus on: 8 of 10 with the target now 6 leaves 6 here
            // and adds 2 to the next milestone.
            if (saved.progress > condition && i + 1 < milestones.size()) {
                milestones[i + 1].progress += saved.progress - condition;
                saved.progress = condition;
            } else if (saved.progress > 0 && saved.progress < condition) {
                // A raised target takes back what the later milestones hold: 10 of 10 raised to
                // 20, with 5 in the next, becomes 15 of 20 and leaves the next at 0.
                for (std::size_t later = i + 1; later < milestones.size(); ++later) {
                    saved.progress += std::exchange(milestones[later].progress, 0);
                }
                saved.isComplete = saved.progress >= condition;
                if (saved.isComplete) saved.progress = condition;
            }
            if (saved.progress > 0 && saved.progress < saved.target) {
                current = saved.milestoneId;
            } else if (saved.progress == saved.target) {
                current = i + 1 < milestones.size() ? saved.milestoneId + 1 : saved.milestoneId;
            }
            Log::Info(kLogTag, Format("Updated achivement: {0} | MilestoneId: {1} | Target: {2}",
                                      entry.achievementID, saved.milestoneId, condition));
        }
        // Milestones added to the definition since join at the end.
        for (const AchievementMilestone& milestone : definition->milestones) {
            if (entry.Milestone(milestone.MilestoneId)) continue;
            ProgressJson fresh = NewProgress(*definition);
            milestones.push_back(*fresh.Milestone(milestone.MilestoneId));
        }
        // Still -1 when no changed milestone decided the running one; the saved id then stands,
        // within the range below.
        if (current != -1) entry.currentMilestoneId = current;
        const int last =
            entry.IsInfinite() ? entry.currentMilestoneId : static_cast<int>(milestones.size());
        // For an Infinite achievement only the lower bound can act. The inner max keeps the upper
        // bound at 1 when no milestone is left, since std::clamp needs its bounds in order.
        entry.currentMilestoneId = std::clamp(entry.currentMilestoneId, 1, std::max(last, 1));
    }
}

}  // namespace corvane::achievements
