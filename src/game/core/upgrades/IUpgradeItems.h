#pragma once

#include "game/core/Core.h"
#include "game/core/upgrades/UpgradeItem.h"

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

/// The upgrades of a level mode whose levels have upgrades of their own. Its feature makes one
/// static instance; it answers in place of the restaurant's while its levels play.
class ModeUpgradeItems : public IUpgradeItems {
public:
    ModeUpgradeItems() { Instance() = this; }
    ModeUpgradeItems(const ModeUpgradeItems&) = delete;
    ~ModeUpgradeItems() override { Instance() = nullptr; }

    /// Those that answer now, or null for the restaurant's.
    static IUpgradeItems* Current() {
        ModeUpgradeItems* items = Instance();
        return items && items->IsPlaying() ? items : nullptr;
    }

protected:
    virtual bool IsPlaying() const = 0;

private:
    static ModeUpgradeItems*& Instance() {
        static ModeUpgradeItems* instance = nullptr;
        return instance;
    }
};

/// Null for an unknown id, and where there are no upgrades.
inline Shared<UpgradeItem> FindUpgradeItem(std::string_view id) {
    IUpgradeItems* mode = ModeUpgradeItems::Current();
    IUpgradeItems* items = mode ? mode : IUpgradeItems::Current();
    return items ? items->TryGetUpgradeItem(id) : Shared<UpgradeItem>();
}

}  // namespace corvane::upgrades
