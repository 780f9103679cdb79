#pragma once

#include "game/core/Core.h"
#include "game/upgrades/public/UpgradeItem.h"

namespace corvane::upgrades {

/// The upgrade items of the current restaurant; a service.
class IUpgradeItems {
public:
    virtual ~IUpgradeItems() = default;
    /// Null while none is registered.
    static IUpgradeItems* Current() { return DependencyResolver::Resolve<IUpgradeItems>(); }

    /// Null for an unknown id.
    virtual Shared<UpgradeItem> TryGetUpgradeItem(std::string_view id) = 0;
};

/// Null for an unknown id, and where there are no upgrades.
inline Shared<UpgradeItem> FindUpgradeItem(std::string_view id) {
    IUpgradeItems* items = IUpgradeItems::Current();
    return items ? items->TryGetUpgradeItem(id) : Shared<UpgradeItem>();
}

}  // namespace corvane::upgrades
