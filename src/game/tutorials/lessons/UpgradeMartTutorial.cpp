// The first visit to the upgrade shop: a free griddle, and free plates that are hurried along.

#include "game/core/states/WorldMapStateManager.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/tutorials/lessons/LessonStateManager.h"
#include "game/tutorials/sequences/FTUEEntity.h"
#include "game/upgrades/public/IUpgradeMart.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::tutorials {
namespace {

using upgrades::IUpgradeMart;
using upgrades::UpgradeItem;

Ref<IUpgradeMart> Mart() { return FindObjectOfType<IUpgradeMart>(); }

Shared<UpgradeItem> Item(const std::string& id) { return upgrades::FindUpgradeItem(id); }

/// An item that the tutorial gives away, and the events of its first step.
struct MartGift {
    std::string itemId;
    flow::EventName notUpgradedEvent;
    flow::EventName inDeliveryEvent;  ///< for a tutorial that was cut short
    FIELDS(itemId, notUpgradedEvent, inDeliveryEvent)
};

/// Holds the shop open beneath the steps, and goes on with the first gift that is still to come.
class FTUEUpgradeMartStateManager : public flow::StateManager {
    COMPONENT(FTUEUpgradeMartStateManager, StateManager, gifts, finishedEvent, entityNames)

    void Enter(const flow::StateEvent& event) override {
        IUpgradeMart::upgradeFTUEOngoing = true;
        flow::WorldMapStateManager::openUpgradeMart = false;  // one visit is enough
        StateManager::Enter(event);
        for (const std::string& name : entityNames) {
            if (const auto object = Mart()->ScreenObject()->Find(name))
                object->AddComponent<FTUEEntity>();
        }
        GoOn();
    }

    void Resume() override {
        StateManager::Resume();
        GoOn();
    }

    void GoOn() {
        for (const MartGift& gift : gifts) {
            const auto item = Item(gift.itemId);
            if (!item || item->currentUpgrade > 0) continue;
            if (item->IsInDelivery()) {
                Mart()->SelectCard(item);
                return flow::Raise(*this, gift.inDeliveryEvent);
            }
            if (item->Next().coins > 0 || item->Next().gems > 0) continue;
            SelectBefore(item);
            return flow::Raise(*this, gift.notUpgradedEvent);
        }
        if (!std::exchange(isFinished, true)) flow::Raise(*this, finishedEvent);
    }

    /// Brings the item's card into view, and leaves selecting it to the player.
    static void SelectBefore(const Shared<UpgradeItem>& item) {
        const auto items = upgrades::CurrentUpgradeItems();
        const auto place = std::ranges::find(items, item);
        Mart()->SelectCard(place == items.begin() ? item : *std::prev(place));
    }

    std::vector<MartGift> gifts;
    flow::EventName finishedEvent;
    std::vector<std::string> entityNames;  ///< the objects of the shop that the steps point at
    bool isFinished = false;
};
REGISTER(FTUEUpgradeMartStateManager);

/// Points at an item's card, scrolled into the middle.
class FTUEUpgradeCardStateManager : public LessonStateManager {
    COMPONENT(FTUEUpgradeCardStateManager, LessonStateManager)

    std::optional<Highlights> Prepare() override {
        Mart()->CenterCard(FTUEEntityRegistry::TryGetFTUEEntity(ftueEntityID));
        return LessonStateManager::Prepare();
    }
};
REGISTER(FTUEUpgradeCardStateManager);

/// Orders the selected item, and offers to skip the wait for nothing. It ends with the delivery.
class FTUEUpgradeSpeedupStateManager : public LessonStateManager {
    COMPONENT(FTUEUpgradeSpeedupStateManager, LessonStateManager)

    void Enter(const flow::StateEvent& event) override {
        Mart()->Upgrade();
        Mart()->ShowSpeedupButtonFTUE();
        LessonStateManager::Enter(event);
    }

    void Update() override {
        if (!Mart()->CurrentItem()->IsInDelivery()) Finish();
    }

    void OnTapped() override {
        const auto item = Mart()->CurrentItem();
        upgrades::ReduceDeliveryTime(item->id, item->TimeRemainingForDelivery() + 1);
    }
};
REGISTER(FTUEUpgradeSpeedupStateManager);

/// Has the drone bring the selected item, and buys it first if need be.
class FTUEUpgradeDroneStateManager : public LessonStateManager {
    COMPONENT(FTUEUpgradeDroneStateManager, LessonStateManager)

    void Enter(const flow::StateEvent& event) override {
        const auto item = Mart()->CurrentItem();
        if (item->currentUpgrade == 0) Mart()->Upgrade();
        upgrades::ShowDelivery(item);
        LessonStateManager::Enter(event);
        // The guide's bubble stands in for these.
        for (const char* name : {"character", "btnCollect"}) Destroy(Object()->Find(name));
    }

    void Exit() override {
        Fire<upgrades::ClearDeliveryListSignal>();
        LessonStateManager::Exit();
    }
};
REGISTER(FTUEUpgradeDroneStateManager);

}  // namespace
}  // namespace corvane::tutorials
