#pragma once

#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// The upgrade shop, as a tutorial or an offer on it sees it: found with
/// `FindObjectOfType<IUpgradeMart>()` or `GetComponentInParent<IUpgradeMart>()`.
class IUpgradeMart {
public:
    virtual ~IUpgradeMart() = default;

    /// Set by the tutorial while it owns the screen.
    static inline bool upgradeFTUEOngoing = false;

    /// The item that the panel sells or counts down; empty before one is selected.
    virtual Shared<UpgradeItem> CurrentItem() const = 0;
    /// Selects the card of an item of this restaurant, as a tap on it does.
    virtual void SelectCard(const Shared<UpgradeItem>& item) = 0;
    /// Scrolls the card list so that this card (or an object on it) stands in the middle.
    virtual void CenterCard(AnyObject card) = 0;
    /// The shop's object, in which a tutorial finds what its steps point at.
    virtual Ref<GameObject> ScreenObject() const = 0;
    /// Buys the selected item's next level.
    virtual void Upgrade() = 0;
    /// For the tutorial: shows the gem button as free, until the item changes.
    virtual void ShowSpeedupButtonFTUE() = 0;
};

}  // namespace corvane::upgrades
