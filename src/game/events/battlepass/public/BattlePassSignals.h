#pragma once

#include <string>

#include "game/core/Core.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/persistence/economy/Reward.h"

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

/// A new event has begun.
struct OnEventSettingComplete {};
/// The current event's countdown has reached its end.
struct BPTimerComplete {};
/// The pass has settled its events once the game's clock is known.
struct OnBPInitializationCompleted {};
/// A reward was claimed: the HUD icon's badge looks again.
struct RefreshBPHUDIcon {};
/// The golden ticket's purchase has been answered.
struct GoldenTicketPurchaseResponse {
    bool success = false;
};
/// The golden profile frame comes or goes.
struct RefreshProfileFrame {};
/// Whether the player holds the golden ticket of the running event, which makes the name and the
/// frame golden.
inline bool IsGoldenTicketActive() { return profile::IsFrameGolden(); }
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
