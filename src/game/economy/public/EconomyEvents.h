#pragma once

// The state events that open the economy's screens: `flow::Raise(economy::kOpenLivesEvent)`.

namespace corvane::economy {

inline constexpr char kOpenLivesEvent[] = "OpenLives";
/// Shows what `CurrentReward` holds and grants it on closing; see `ClaimRewards`.
inline constexpr char kShowRewardsEvent[] = "ShowRewards";
/// The same, collecting by itself.
inline constexpr char kAutoCollectRewardsEvent[] = "AutoCollectRewards";
/// Shows `CurrentReward::dynamicReward`, which the sender has granted already.
inline constexpr char kShowDynamicRewardEvent[] = "ShowDynamicReward";
inline constexpr char kNotEnoughCoinsEvent[] = "NotEnoughCoins";
/// Where a player who is short of gems or cash is sent.
inline constexpr char kOpenStoreEvent[] = "OpenStore";

}  // namespace corvane::economy
