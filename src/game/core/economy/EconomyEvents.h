#pragma once

#include "game/core/states/StateEvent.h"

// The state events that open the economy's screens: `flow::Raise(*this, economy::kOpenLivesEvent)`
// from a part of a screen.

namespace corvane::economy {

inline const flow::Event kOpenLivesEvent{"OpenLives"};
/// Shows what `CurrentReward` holds and grants it on closing; see `ClaimRewards`.
inline const flow::Event kShowRewardsEvent{"ShowRewards"};
/// The rewards screen that it opens.
inline const flow::State kRewardsState{"Rewards"};
/// The same, collecting by itself.
inline const flow::Event kAutoCollectRewardsEvent{"AutoCollectRewards"};
/// Shows `CurrentReward::dynamicReward`, which the sender has granted already.
inline const flow::Event kShowDynamicRewardEvent{"ShowDynamicReward"};
inline const flow::State kDynamicRewardState{"DynamicReward"};
inline const flow::Event kNotEnoughCoinsEvent{"NotEnoughCoins"};
/// Where a player who is short of gems or cash is sent.
inline const flow::Event kOpenStoreEvent{"OpenStore"};

/// Grants the claimed rewards whose popup was never closed.
struct CheckForPendingRewardsCollect {};

}  // namespace corvane::economy
