// The boosters that are fired from the HUD, and hold the customers' patience for a while.

#include "engine/input/EventSystem.h"
#include "game/core/customers/Customers.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/boosters/Booster.h"

namespace corvane::level {

namespace {

using customers::Customers;

/// Runs as soon as it is enabled: fills up the customers that it chooses and freezes their
/// patience, until its seconds have passed on the level clock.
class PatienceBooster : public Booster {
    FIELDS_WITH_BASE(Booster, levelScoreData, seconds)

protected:
    virtual Customers Choose() = 0;

private:
    void Enable() final { RequestActivation(); }

    void Activate() final {
        frozen = Choose();
        for (const auto& guest : frozen) customers::RefillPatience(guest);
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
        for (const auto& guest : frozen) customers::PausePatience(guest);
    }

    Routine ThawAt(float levelTime) {
        do co_await NextFrame();
        while (levelScoreData->timePassed < levelTime);
        for (const auto& guest : frozen) customers::ResumePatience(guest);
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

    Customers Choose() override {
        const Customers waiting = customers::ServableCustomersByPatience();
        if (waiting.empty()) return {};
        for (const auto& button : FindObjectsWithTag(kButtonTag)) Throw(button, waiting.front());
        return {waiting.front()};
    }

    void Throw(Ref<GameObject> button, const Ref<customers::CustomerContainer>& guest) {
        const Vec2 onScreen =
            EventSystem::ToScreen(button->GetTransform()->WorldPosition(), button);
        customers::FlyTreat(customerCookieVfxContoller, onScreen, {0, 0},
                            customers::TreatSpot(guest));
    }

    Template<> customerCookieVfxContoller;  ///< a flight of the customers' kind
};
REGISTER(CookieBooster);

/// Music for everyone at the counter. The kitchen shows it.
class DazzlerBooster : public PatienceBooster {
    COMPONENT(DazzlerBooster, PatienceBooster)

    Customers Choose() override { return customers::ServableCustomers(); }
};
REGISTER(DazzlerBooster);

}  // namespace

}  // namespace corvane::level
