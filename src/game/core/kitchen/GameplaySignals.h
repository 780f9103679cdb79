#pragma once

// What the level's states tell the kitchen. Clock and goal records are in level/LevelSignals.h.

namespace corvane::kitchen {

/// Every upgrade item freezes its level for the coming game.
struct CacheUpgradeValuesSignal {};
/// Play begins: newly upgraded appliances sparkle.
struct ShowUpradeVFXSignal {};

struct PlayGameplayAnimations {};
struct PauseGameplayAnimations {};

}  // namespace corvane::kitchen
