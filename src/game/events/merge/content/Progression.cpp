/*
 * Keeps the record of started merge events and moves their rewards from locked through unclaimed
 * to claimed. MergeEventProgression finds the current MergeEvent by eventId, where 0 means none,
 * and passes reward changes on to it. With no current event those calls do nothing. Closed events
 * stay in the list, so their stickers can still be taken by event id.
 */
#include "game/events/merge/content/Progression.h"

#include <algorithm>

namespace corvane::merge {

// Refuses a repeated id, because the lookups stop at the first match.
bool MergeEvent::Add(std::vector<MilestoneProgression>& list, int rewardId) {
    if (std::ranges::any_of(list, [rewardId](const auto& entry) { return entry.id == rewardId; })) {
        return false;
    }
    list.push_back({rewardId, RewardStatus::Locked});
    return true;
}

RewardStatus MergeEvent::StatusIn(const std::vector<MilestoneProgression>& list, int rewardId) {
    for (const auto& entry : list) {
        if (entry.id == rewardId) return entry.status;
    }
    // An unknown reward reads the same as a locked one.
    return RewardStatus::Locked;
}

void MergeEvent::UpdateMilestone(int rewardId, RewardStatus value) {
    for (auto& entry : milestones) {
        if (entry.id == rewardId) {
            entry.status = value;
            return;
        }
    }
    // A milestone the event didn't start with is added here, already in the given status.
    milestones.push_back({rewardId, value});
}

bool MergeEvent::IsStickerInfoAvailable(int rewardId) const {
    return std::ranges::any_of(specialRewards,
                               [rewardId](const auto& entry) { return entry.id == rewardId; });
}

std::vector<int> MergeEvent::GetMilestoneIdsForStatus(RewardStatus value) const {
    std::vector<int> ids;
    for (const auto& entry : milestones) {
        if (entry.status == value) ids.push_back(entry.id);
    }
    return ids;
}

std::vector<int> MergeEvent::GetStickerIdsForStatus(RewardStatus value) const {
    std::vector<int> ids;
    for (const auto& entry : specialRewards) {
        if (entry.status == value) ids.push_back(entry.id);
    }
    return ids;
}

void MergeEvent::CollectSpecialReward(int rewardId, RewardStatus value) {
    for (auto& entry : specialRewards) {
        if (entry.id != rewardId) continue;
        entry.status = value;
        for (auto& milestone : milestones) {
            // Claimed whatever value the sticker was given.
            if (milestone.id == rewardId) milestone.status = RewardStatus::Claimed;
        }
        return;
    }
}

MergeEvent* MergeEventProgression::GetCurrentEventProgression() {
    return eventId == 0 ? nullptr : GetEventById(eventId);
}

MergeEvent* MergeEventProgression::GetEventById(int id) {
    for (MergeEvent& event : events) {
        if (event.id == id) return &event;
    }
    return nullptr;
}

void MergeEventProgression::AddNewEvent(std::uint8_t id, const std::vector<int>& milestoneIds,
                                        const std::vector<int>& specialRewardIds) {
    // Must come before eventId changes, since the lookup goes by it, and before the push_back
    // below, which may move the entries and leave this pointer dangling.
    if (MergeEvent* running = GetCurrentEventProgression()) {
        running->status = EventStatus::ForceClosed;
    }
    MergeEvent event;
    // The start time stays 0 here; GetLastPlayedEvents sorts by it, so until it is set this entry
    // ranks before those with a later start.
    event.id = id;
    event.status = EventStatus::Running;
    for (int milestone : milestoneIds) event.AddMilestone(milestone);
    for (int sticker : specialRewardIds) event.AddSpecialReward(sticker);
    events.push_back(std::move(event));
    eventId = id;
    playedEvents.push_back(id);
}

void MergeEventProgression::Close(EventStatus status) {
    // The status is written first: once eventId is 0 the entry can't be found as current. The
    // resets below happen even when no event runs.
    if (MergeEvent* current = GetCurrentEventProgression()) current->status = status;
    eventId = 0;
    announcementPopupFTUECompleted = false;
    iconFTUECompleted = false;
}

void MergeEventProgression::UnlockMilestone(int rewardId) {
    if (MergeEvent* current = GetCurrentEventProgression()) {
        current->UpdateMilestone(rewardId, RewardStatus::Unclaimed);
    }
}

void MergeEventProgression::CollectMilestone(int rewardId) {
    if (MergeEvent* current = GetCurrentEventProgression()) {
        current->UpdateMilestone(rewardId, RewardStatus::Claimed);
    }
}

void MergeEventProgression::CollectSticker(int rewardId) {
    if (MergeEvent* current = GetCurrentEventProgression()) {
        current->CollectSpecialReward(rewardId, RewardStatus::Claimed);
    }
}

MergeEvent* MergeEventProgression::GetLastPlayedEvents() {
    if (events.empty()) return nullptr;
    // Reorders the saved list itself, so a MergeEvent pointer taken earlier may now show another
    // event. Ties keep their order: starts of 300, 100, 300 become 100, 300, 300, and the entry
    // that was third is returned.
    std::ranges::stable_sort(events, {}, &MergeEvent::eventStartedOn);
    return &events.back();
}

// Shared by purchase and reward, which differ in the refusal text alone. A sticker must be listed
// and unclaimed, so a second call for the same one is refused and changes nothing.
std::pair<bool, std::string> MergeEventProgression::TakeSticker(int id, int stickerId,
                                                                const char* refusal) {
    MergeEvent* event = GetEventById(id);
    if (!event) return {false, "Event Not Found"};
    if (!event->IsStickerAvailableToBuyOrCollect(stickerId)) return {false, refusal};
    event->CollectSpecialReward(stickerId, RewardStatus::Claimed);
    return {true, "Updated Successfully"};
}

}  // namespace corvane::merge
