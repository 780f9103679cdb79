/*
 * Provides the kitchen fixture and the upgrade items that the kitchen tests share. Open spawns a
 * kitchen from markup and puts the test in the place of its customers, so each dish offered is
 * answered by OnOffer according to wanted. Tap and Cook drive the stations, and On and In turn
 * their contents into short strings to compare. Upgrade items are kept in a static map, which the
 * kitchen reaches through the dependency resolver.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/input/InteractionReceiver.h"
#include "game/kitchen/logic/SmartPlateSelection.h"
#include "support/Scene.h"

namespace corvane::kitchen {

/// Upgrade items that a test hands out itself.
class TestUpgrades : public upgrades::IUpgradeItems {
public:
    /// An item at `level`, which has these details there.
    static Shared<upgrades::UpgradeItem> Give(const std::string& id, int level,
                                              upgrades::UpgradeItemDetails details = {}) {
        // Registers the class on first use only, so tests that give no upgrades run without it. A
        // second item with the same id replaces the first.
        if (!Current()) DependencyResolver::Register<upgrades::IUpgradeItems, TestUpgrades>();
        const auto item = MakeShared<upgrades::UpgradeItem>();
        item->id = id;
        item->lastUpgrade = item->currentUpgrade = level;
        // Fills every level from 0 up to `level`, so that the current level is a valid index into
        // the details.
        item->details.assign(level + 1, details);
        return items[id] = item;
    }

private:
    Shared<upgrades::UpgradeItem> TryGetUpgradeItem(std::string_view id) override {
        // An unknown id yields a null item, which the lookup also leaves in the map.
        return items[std::string(id)];
    }

    static inline std::map<std::string, Shared<upgrades::UpgradeItem>> items;
};

/// A kitchen whose only customer is the test.
class KitchenTest : public testing::Test, public Tracked {
protected:
    void Open(std::string_view xml = "<GrillKitchen/>") {
        kitchen = test::Spawn(xml);
        // The kitchen's own customers must not answer offers, since OnOffer does that.
        kitchen->Find("Customers")->SetActive(false);
        SignalManager::Subscribe(this, &KitchenTest::OnOffer);
        test::Step();
    }

    /// Runs the level clock.
    void Cook(double seconds) {
        // Advances in whole frames until the time is used up, so the clock may run up to one frame
        // over. That is why tests use times such as 5.2 for something that takes 5.
        for (; seconds > 0; seconds -= test::kFrameSeconds) {
            Resources::Only<level::LevelScoreDataSO>()->timePassed += test::kFrameSeconds;
            test::Step();
        }
    }

    /// Taps each of some stations, named with spaces between them.
    void Tap(std::string_view stations,
             core::GameplayInputType gesture = core::GameplayInputType::OnDown) {
        // All taps of one call happen in the same frame, in the order of the names. The single
        // step comes after the last.
        for (const auto& name : Split(stations, ' '))
            At<InteractionReceiver>(name)->Interact(gesture);
        test::Step();
    }
    void Trash(std::string_view station) { Tap(station, core::GameplayInputType::OnDoubleClick); }

    template <class T>
    Ref<T> At(std::string_view station) const {
        // The station must exist and carry a T, as neither result is checked here.
        return kitchen->Find(station)->GetComponent<T>();
    }
    bool Shows(std::string_view path) const { return kitchen->Find(path)->IsActive(); }
    /// Such as "Bun Pty".
    std::string On(std::string_view plate) const {
        return Join(IngredientsOn(*At<Plate>(plate)), " ");
    }
    /// Such as "Prepared Ruined".
    std::string In(std::string_view appliance) const {
        // One status for each entity the appliance holds, in its own order; an empty appliance
        // gives an empty string.
        std::vector<std::string> statuses;
        for (const auto& entity : At<PreparationAppliance>(appliance)->PreparableEntities()) {
            statuses.push_back(EnumName(entity->Status()));
        }
        return Join(statuses, " ");
    }
    Ref<PreparableEntity> FirstIn(std::string_view appliance) const {
        return At<PreparationAppliance>(appliance)->GetPreparableEntity(0);
    }

    Ref<GameObject> kitchen;
    std::string wanted;  ///< the customer takes this, as often as it comes
    // Every offer since Open, refused ones included.
    std::vector<DishData> offers;

private:
    void OnOffer(const DishData& offer) {
        offers.push_back(offer);
        // Compares the joined names, so wanted must list the ingredients in the order the dish
        // reports them. While it is empty, a dish with ingredients is refused. The answer carries
        // the offer's id, which ties it to the dish.
        if (Join(offer.ingredients, " ") == wanted) {
            Fire(ServeResultData{offer.id, {0, -200}});
        } else {
            Fire(UnsuccessfulServeResultSignal{offer.id});
        }
    }
};

}  // namespace corvane::kitchen
