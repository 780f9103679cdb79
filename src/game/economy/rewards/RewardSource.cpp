/*
 * Registers reward sources as they are constructed, finds them by claim, and credits a reward on
 * behalf of one. Credit only fires the trigger signal; the outcome comes back through the
 * callbacks.
 */
#include "game/economy/public/RewardSource.h"

#include <algorithm>

#include "engine/support/Seams.h"
#include "game/core/Core.h"

namespace corvane::economy {

namespace {

std::vector<const RewardSource*>& Sources() {
    static std::vector<const RewardSource*> sources;
    return sources;
}

}  // namespace

RewardSource::RewardSource(const char* claim, const char* tag, Tell tell,
                           std::source_location where)
    : details{claim, tag, std::move(tell)} {
    // The address is kept, so a source must stay where it is for as long as lookups can happen.
    Sources().push_back(this);
    engine::NoteSeam("RewardSource", this->details.claim, where);
}

const std::vector<const RewardSource*>& RewardSource::All() { return Sources(); }

const RewardSource* RewardSource::Find(std::string_view claim) {
    if (claim.empty()) return nullptr;
    // If two sources share a claim, the one registered first is found.
    const auto found = std::ranges::find_if(
        Sources(), [claim](const RewardSource* source) { return source->details.claim == claim; });
    return found == Sources().end() ? nullptr : *found;
}

void Credit(const RewardSource& source, const std::string& rewardOrGroupId, RewardAction onSuccess,
            RewardAction onFailure) {
    // The source is held by reference and must outlive the callback. It is told the id that was
    // asked for, which may be a group's, while onSuccess gets the first reward credited. A failure
    // is not told.
    const RewardAction credited = [&source, rewardOrGroupId, onSuccess](const Reward& reward) {
        if (source.details.tell) source.details.tell(rewardOrGroupId);
        onSuccess(reward);
    };
    Fire(TriggerRewardSignal{rewardOrGroupId, credited, std::move(onFailure)});
}

}  // namespace corvane::economy
