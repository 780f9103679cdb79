#pragma once

#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

inline const flow::Event kOpenUpgradeMartEvent{"OpenUpgradeMart"};
inline const flow::Event kOpenDeliveryEvent{"OpenDelivery"};

/// Level set-up asks the kitchen to apply every item's frozen level.
struct UpgradeAllSignal {};

/// The next level of an item has been paid for.
struct UpgradeItemStartSignal {};
/// An item has gained a level; once per level.
struct UpgradeCompletedSignalData {
    Shared<UpgradeItem> upgradeItem;
};
/// Just before that, when the drone will not bring it.
struct InstantUpgradeCompleteSignal {
    Shared<UpgradeItem> upgradeItem;
};
/// What arrived while the game was closed.
struct DeliveredUpgradesSignal {
    UpgradeItems upgradeItems;
};
/// The finished deliveries have been shown.
struct ClearDeliveryListSignal {};
/// The shop is ready for the drone, if any delivery waits.
struct DeliveryPopupOpenOnUpgradeSignal {};

/// The next level of this item was bought with money: it is granted and saved at once.
struct UpdateInstantUpgradeDataSingal {
    Shared<UpgradeItem> upgradeItem;
};
/// The manager's receipt for that.
struct InstantIapUpgradeCompletedSignal {};
/// The purchase of an instant upgrade has ended; a paid one is already in place.
struct InstantUpgradeIAPCompleteSignal {
    bool purchaseSuccess = false;
    /// Tried offline: the no-internet popup has told the player, and nothing else should.
    bool wasOffline = false;
};
/// The shop's button that trades a video for delivery time.
struct UpgradeMartWatchAdClicked {};

/// Any item has changed.
CHANNEL(UpgradeDataUpdateSignal);
/// A level is paid for: its delivery starts.
CHANNEL(UpgradeViaTimerSignal, Shared<UpgradeItem>);
/// The player offers gems to end a delivery.
CHANNEL(UpgradeViaGemsSignal, Shared<UpgradeItem>);
/// Twice a second for each running delivery.
CHANNEL(UpgradeItemDeliveryProgressSignal, Shared<UpgradeItem>);
CHANNEL(UpgradeItemDeliveryCompletedSignal, Shared<UpgradeItem>);
/// A newly unlocked item has been seen.
CHANNEL(DidPreviewSignal, Shared<UpgradeItem>);

/// A card was tapped; the shop answers with the other two.
CHANNEL(UpgradeItemPreSelectionSignal, Shared<UpgradeItem>);
CHANNEL(UpgradeItemSelectionSignal, Shared<UpgradeItem>);
CHANNEL(UpgradeItemUnselectionSignal, Shared<UpgradeItem>);

/// The item that the shop opens on, by the restaurant's table of recommendations; null for none.
Shared<UpgradeItem> ShopRecommendation();
/// The upgrade that would have helped in the level just lost; null for none.
Shared<UpgradeItem> PostLevelRecommendation();

}  // namespace corvane::upgrades
