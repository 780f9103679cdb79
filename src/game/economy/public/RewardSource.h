#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

/// A feature that grants rewards of the catalogue, as a static of its own `.cpp`: how its grants
/// are known and how it tells analytics of one. Each grant is told once, and only once it is
/// credited: the reward popup tells a claim whose `CurrentReward::source` is `claim` through
/// `tell`, in place of its own report, and `Credit` does the same for a grant without a popup.
struct RewardSource {
    using Tell = std::function<void(const std::string& rewardOrGroupId)>;

    struct Details {
        /// The `CurrentReward::source` of its claims.
        std::string claim;
        /// The source that its "*_sourced" events carry.
        std::string tag;
        /// None: the feature tells of the grant itself when it claims it, and nothing more is
        /// sent when it is credited.
        Tell tell;
    };

    /// `claim`, `tag` and `tell` as in `Details`: `RewardSource gifts("player_room",
    /// "decor_reward", ReportGift);`
    RewardSource(const char* claim, const char* tag, Tell tell = {},
                 std::source_location where = std::source_location::current());

    /// Every source of the game, in the order they were made.
    static const std::vector<const RewardSource*>& All();
    /// The source whose claims carry this `CurrentReward::source`; none if no feature declared it.
    static const RewardSource* Find(std::string_view claim);

    Details details;
};

/// Grants a reward or group of the catalogue at once, as `TriggerRewardSignal` does, and tells
/// analytics of it through its source when, and only when, all of it was credited.
void Credit(const RewardSource& source, const std::string& rewardOrGroupId,
            RewardAction onSuccess = {}, RewardAction onFailure = {});

}  // namespace corvane::economy
