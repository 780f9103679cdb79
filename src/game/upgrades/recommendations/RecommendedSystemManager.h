#pragma once

#include "game/core/Core.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// Marks the one item that the shop opens on, by the restaurant's table of recommendations.
class RecommendedSystemManager : public Singleton<RecommendedSystemManager> {
public:
    void UpdateData(const UpgradeItems& items, int currentLevel);

    Shared<UpgradeItem> CurrentRecommendation;  ///< null for none
};

}  // namespace corvane::upgrades
