#pragma once

// The player's whole history with the merge event, saved and cloud-saved as "MergeEventData".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "game/economy/public/EnergySystem.h"
#include "game/persistence/Record.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::merge {

ENUM(EventStatus, None = 0, Running = 1, Completed = 2, Expired = 3, ForceClosed = 4);
ENUM(RewardStatus, Locked = 0, Unclaimed = 1, Claimed = 2);

struct MilestoneProgression {
    int id = 0;
    RewardStatus status = RewardStatus::Locked;
    FIELDS(id, status)
};
using SpecialRewardProgression = MilestoneProgression;

/// One started event.
struct MergeEvent {
    std::uint8_t id = 0;
    long long token = 0;
    int nextLevel = 1;
    int levelAttemptCount = 0;
    bool isIntroShowed = false;
    bool isInfoScreenDisplayed = false;
    EventStatus status = EventStatus::None;
    long long eventStartedOn = 0;
    long long eventEndsOn = 0;
    long long eventExtendedOn = 0;
    long long eventExtensionMinutes = 0;
    bool isEventExtensionShowed = false;
    bool isDefaultValueGiven = false;
    /// Shared, so that the energy system keeps pointing at it while the list grows or sorts.
    Shared<economy::EnergyData> energy = MakeShared<economy::EnergyData>();
    std::vector<MilestoneProgression> milestones;
    std::vector<SpecialRewardProgression> specialRewards;
    bool isNewItemAdded = false;
    /// The level of a revive bought and not yet played out (0 for none): a kill took the play it
    /// was bought in, so the next play of that level that would be lost is revived at no price.
    int paidReviveLevel = 0;
    /// A level whose last customer was served, and the tokens it earned, until its win is saved
    /// (0 for none): a kill before that leaves the win for the next launch to pay.
    int wonLevel = 0;
    long long wonLevelTokens = 0;

    void CollectToken(long long count) { token += count; }
    bool AddMilestone(int rewardId) { return Add(milestones, rewardId); }
    bool AddSpecialReward(int rewardId) { return Add(specialRewards, rewardId); }
    void UpdateMilestone(int rewardId, RewardStatus value);
    RewardStatus GetMilestoneStatus(int rewardId) const { return StatusIn(milestones, rewardId); }
    RewardStatus GetStickerStatus(int rewardId) const { return StatusIn(specialRewards, rewardId); }
    bool IsStickerInfoAvailable(int rewardId) const;
    std::vector<int> GetMilestoneIdsForStatus(RewardStatus value) const;
    std::vector<int> GetStickerIdsForStatus(RewardStatus value) const;
    /// Sets the sticker's status, and a milestone of the same id to claimed; nothing when the
    /// event has no such sticker.
    void CollectSpecialReward(int rewardId, RewardStatus value);
    bool IsStickerAvailableToBuyOrCollect(int rewardId) const {
        return IsStickerInfoAvailable(rewardId) &&
               GetStickerStatus(rewardId) == RewardStatus::Unclaimed;
    }
    void UpdateLevelFinished() { UpdateLevelFinished(nextLevel + 1); }
    void UpdateLevelFinished(int levelNo) {
        nextLevel = levelNo;
        levelAttemptCount = 0;
        paidReviveLevel = 0;
        wonLevel = 0;
        wonLevelTokens = 0;
    }

    FIELDS(id, token, nextLevel, levelAttemptCount, isIntroShowed, isInfoScreenDisplayed, status,
           eventStartedOn, eventEndsOn, eventExtendedOn, eventExtensionMinutes,
           isEventExtensionShowed, isDefaultValueGiven, energy, milestones, specialRewards,
           isNewItemAdded, paidReviveLevel, wonLevel, wonLevelTokens)

private:
    static bool Add(std::vector<MilestoneProgression>& list, int rewardId);
    static RewardStatus StatusIn(const std::vector<MilestoneProgression>& list, int rewardId);
};

struct MergeEventProgression : persistence::SyncableData {
    std::uint8_t eventId = 0;
    std::vector<std::uint8_t> playedEvents;
    std::vector<std::string> playedTriggerFtues;
    std::vector<MergeEvent> events;
    std::uint8_t completedFtueId = 0;
    std::uint8_t completedGPFtueStepId = 0;
    bool isFtueRunning = false;
    int levelLostCount = 0;
    int customerLostCount = 0;
    bool contentUnlockShown = false;
    bool announcementPopupFTUECompleted = false;
    bool iconFTUECompleted = false;

    /// The running event's entry, found by `eventId` each time: the list may have moved.
    MergeEvent* GetCurrentEventProgression();
    MergeEvent* GetEventById(int id);
    /// Closes a running event as force-closed, and starts this one with its rewards locked.
    void AddNewEvent(std::uint8_t id, const std::vector<int>& milestoneIds,
                     const std::vector<int>& specialRewardIds);
    void CompleteCurrentEvent() { Close(EventStatus::Completed); }
    void ExpireCurrentEvent() { Close(EventStatus::Expired); }
    void ForceCloseCurrentEvent() { Close(EventStatus::ForceClosed); }
    void UnlockMilestone(int rewardId);
    void CollectMilestone(int rewardId);
    void CollectSticker(int rewardId);
    std::pair<bool, std::string> PurchaseSticker(int id, int stickerId) {
        return TakeSticker(id, stickerId, "Sticker can't be Purchased");
    }
    std::pair<bool, std::string> RewardSticker(int id, int stickerId) {
        return TakeSticker(id, stickerId, "Sticker can't be Rewarded.");
    }
    /// The event started last, or none.
    MergeEvent* GetLastPlayedEvents();
    void TriggerFtuePlayed(const std::string& triggerFtueId) {
        playedTriggerFtues.push_back(triggerFtueId);
    }
    int NumberOfPlayedEvents() const { return static_cast<int>(playedEvents.size()); }

    FIELDS_WITH_BASE(SyncableData, eventId, playedEvents, playedTriggerFtues, events,
                     completedFtueId, completedGPFtueStepId, isFtueRunning, levelLostCount,
                     customerLostCount, contentUnlockShown, announcementPopupFTUECompleted,
                     iconFTUECompleted)

private:
    void Close(EventStatus status);
    std::pair<bool, std::string> TakeSticker(int id, int stickerId, const char* refusal);
};

inline const persistence::SyncedRecord<MergeEventProgression> mergeEventRecord{"MergeEventData"};

}  // namespace corvane::merge
