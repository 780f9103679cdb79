// The boosters that are fired from the HUD, and hold the customers' patience for a while.

#include "engine/input/EventSystem.h"
#include "game/customers/public/CustomerContainer.h"
#include "game/customers/public/CustomerManager.h"
#include "game/customers/public/CustomerSpawnData.h"
#include "game/customers/public/CustomerTimer.h"
#include "game/customers/public/CustomerVfxBaseUi.h"
#include "game/customers/public/KitchenCharacterController.h"
#include "game/level/boosters/Booster.h"
#include "game/level/public/LevelScoreDataSO.h"
#include "game/level/public/LevelSignals.h"

namespace corvane::level {

namespace {

using customers::CustomerManager;
using customers::Customers;

/// Runs as soon as it is enabled: fills up the customers that it chooses and freezes their
/// patience, until its seconds have passed on the level clock.
class PatienceBooster : public Booster {
    FIELDS_WITH_BASE(Booster, levelScoreData, seconds)

protected:
    virtual Customers Choose(const CustomerManager& counter) = 0;

private:
    void Enable() final { RequestActivation(); }

    void Activate() final {
        if (const auto counter = FindObjectOfType<CustomerManager>()) frozen = Choose(*counter);
        for (const auto& guest : frozen) guest->customerTimer->ResetTimer();
        Freeze();
        // Going on after a pause lets everybody's patience run again.
        Subscribe<CustomerSpawnTimeStartedSignal>(&PatienceBooster::Freeze);
        // A character that has left may come back as somebody else.
        Subscribe<customers::LastDishServedData>([this](const customers::LastDishServedData& dish) {
            std::erase(frozen, dish.customerContainer);
        });
        StartRoutine(ThawAt(levelScoreData->timePassed + seconds));
    }

    void Freeze() {
        for (const auto& guest : frozen) guest->customerTimer->PauseTimer();
    }

    Routine ThawAt(float levelTime) {
        do co_await NextFrame();
        while (levelScoreData->timePassed < levelTime);
        for (const auto& guest : frozen) guest->customerTimer->ResumeTimer();
        RequestDeactivation();
    }

    Ref<LevelScoreDataSO> levelScoreData;
    float seconds = 0;
    Customers frozen;
};

/// A treat flies from its button to the customer with the least patience left.
class CookieBooster : public PatienceBooster {
    COMPONENT(CookieBooster, PatienceBooster, customerCookieVfxContoller)

    static constexpr char kButtonTag[] = "ChocoberryButton";

    Customers Choose(const CustomerManager& counter) override {
        const Customers waiting = counter.ServableCustomersByPatience();
        if (waiting.empty()) return {};
        for (const auto& button : FindObjectsWithTag(kButtonTag)) Throw(button, *waiting.front());
        return {waiting.front()};
    }

    void Throw(Ref<GameObject> button, const customers::CustomerContainer& guest) {
        const Vec2 onScreen =
            EventSystem::ToScreen(button->GetTransform()->WorldPosition(), button);
        const auto flight = customerCookieVfxContoller.Instantiate();
        flight->GetTransform()->SetWorldPosition(EventSystem::ToWorld(onScreen, flight));
        flight->MoveVfxTrailTo(guest.customer->SpawnDetails()->dazzlerBoosterObj);
    }

    Template<customers::CustomerVfxBaseUi> customerCookieVfxContoller;
};
REGISTER(CookieBooster);

/// Music for everyone at the counter. The kitchen shows it.
class DazzlerBooster : public PatienceBooster {
    COMPONENT(DazzlerBooster, PatienceBooster)

    Customers Choose(const CustomerManager& counter) override {
        return counter.ServableCustomers();
    }
};
REGISTER(DazzlerBooster);

}  // namespace

}  // namespace corvane::level
