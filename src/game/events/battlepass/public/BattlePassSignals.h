#pragma once

#include <string>

#include "game/core/Core.h"
#include "game/economy/public/Reward.h"

namespace corvane::battlepass {

/// The battle pass answers with how its current event stands.
struct BattlePassQuery {
    int currentEventId = 0;
    bool isGoldenTicketPurchased = false;
    int currentMilestone = 0;
    int milestoneCount = 0;
    std::string status;
};
inline BattlePassQuery CurrentEvent() { return Fire(BattlePassQuery{}); }

struct OnEventSettingComplete {};
struct BPTimerComplete {};
/// Milestones are counted from 1 here.
struct MilestoneCompletedSignal {
    int milestoneReached = 0;
};
struct MilestoneRewardSignal {
    economy::Reward reward;
    std::string bpTierType;
    int milestoneReached = 0;
};

}  // namespace corvane::battlepass
