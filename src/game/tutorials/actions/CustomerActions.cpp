// The tutorial actions on customers.

#include "game/core/customers/Customers.h"
#include "game/core/kitchen/Food.h"
#include "game/customers/public/TutorialCustomers.h"
#include "game/tutorials/sequences/FTUEEntity.h"
#include "game/tutorials/sequences/FTUESequenceData.h"

namespace corvane::tutorials {
namespace {

using namespace customers;

/// Brings in one of the level's customers at once. With no `dishes` it keeps its planned order.
class CustomerSpawnFTUEAction : public FTUEAction {
    // The names lay the fields of `properties` out flat, while the struct itself stays whole and
    // goes to `SpawnTutorialCustomer` as it is.
    COMPONENT(CustomerSpawnFTUEAction, FTUEAction, Named("dishes", properties.dishes),
              Named("customerDirection", properties.customerDirection),
              Named("slot", properties.slot), Named("customerType", properties.customerType))

    void Execute() const override { SpawnTutorialCustomer(properties); }

    CustomerFTUEProperties properties;
};
REGISTER(CustomerSpawnFTUEAction);

/// Holds the patience of everyone at the counter, or lets it run again.
class PatienceTimerFTUEAction : public FTUEAction {
    COMPONENT(PatienceTimerFTUEAction, FTUEAction, pause)

    void Execute() const override {
        // Reaches those who can be served at this moment. A customer who comes later is not
        // touched, so a hold meant for them has to be executed after they arrive.
        for (const auto& container : customers::ServableCustomers()) {
            pause ? customers::PausePatience(container) : customers::ResumePatience(container);
        }
    }

    // An action that doesn't set this holds patience. Nothing here undoes the hold when the step
    // ends: letting patience run again takes another action with `pause` false.
    bool pause = true;
};
REGISTER(PatienceTimerFTUEAction);

/// Plays one moment of a serve to the least patient customer; `index` is a place in its order.
class ServeFTUEAction : public FTUEAction {
    MEMBER_ENUM(Kind, ServeFoodItem, CustomerServe, DestroyCalloutDish, ShowCalloutTick,
                DisableCalloutTick, DisableSingleCallout, DisableTotalCallout, ShowComboText,
                DisableComboText, CustomerHappyServedAnimation, CustomerHappyExit);
    // Which fields count depends on `kind`. `foodItemFTUEEntityID` matters to `ServeFoodItem`
    // alone and `streak` to `ShowComboText` alone. `index` is used by those two, by
    // `CustomerServe`, by `DestroyCalloutDish` and by the two that show or disable a tick; the
    // other kinds ignore it.
    COMPONENT(ServeFTUEAction, FTUEAction, kind, index, streak, foodItemFTUEEntityID)

    void Execute() const override {
        // Looked up at each run instead of being kept, and with no delivery in the scene the step
        // does nothing.
        const auto delivery = FindObjectOfType<ITutorialDelivery>();
        if (!delivery) return;
        // Each kind is one call, so a whole serve is told by a row of these actions. There is no
        // default case: a new kind needs its own line here, or it will do nothing.
        switch (kind) {
            case Kind::ServeFoodItem: return SendFood(*delivery);
            case Kind::CustomerServe: return delivery->ServeDishCustomerFTUE(index);
            case Kind::DestroyCalloutDish: return delivery->DestroyCalloutDishFTUE(index);
            case Kind::ShowCalloutTick: return delivery->ShowTickFTUE(index);
            case Kind::DisableCalloutTick: return delivery->DisableTickFTUE(index);
            case Kind::DisableSingleCallout: return delivery->DisableSingleCalloutFTUE();
            case Kind::DisableTotalCallout: return delivery->DisableTotalCalloutFTUE();
            case Kind::ShowComboText: return delivery->ShowComboTextFTUE(index, streak);
            case Kind::DisableComboText: return delivery->DisableComboTextFTUE();
            case Kind::CustomerHappyServedAnimation:
                return delivery->PlayHappyServedAnimationFTUE();
            case Kind::CustomerHappyExit: return delivery->CustomerHappyExitFTUE();
        }
    }

    // The one kind that needs food from the scene: the id leads to an entity, and the entity's
    // object to the food item on it. If either is missing, nothing is sent and the tutorial is not
    // told.
    void SendFood(ITutorialDelivery& delivery) const {
        const auto entity = FTUEEntityRegistry::TryGetFTUEEntity(foodItemFTUEEntityID);
        const auto food = entity ? kitchen::FoodItemOn(entity->Object()) : nullptr;
        if (food) delivery.ServeDishKitchenFTUE(food, index);
    }

    Kind kind = Kind::ServeFoodItem;
    int index = 0;
    int streak = 0;
    std::string foodItemFTUEEntityID;
};
REGISTER(ServeFTUEAction);

/// Stops indecisive customers from making up their minds alone, or does it for them.
class IndecisiveCustomerFTUEAction : public FTUEAction {
    COMPONENT(IndecisiveCustomerFTUEAction, FTUEAction, stopShowTimer, showDish)

    void Execute() const override {
        // The flags are independent. With both set, the signal to stop the timer goes out before
        // the one to show the dish; with neither, the action does nothing.
        if (stopShowTimer) Fire<IndecisiveCustomerStopShowTimerSignal>();
        if (showDish) Fire<IndecisiveCustomerShowDishSignal>();
    }

    bool stopShowTimer = false;
    bool showDish = false;
};
REGISTER(IndecisiveCustomerFTUEAction);

/// Takes over the memory of the forgetful customers.
class ForgetfulCustomerBehaviourFTUEAction : public FTUEAction {
    COMPONENT(ForgetfulCustomerBehaviourFTUEAction, FTUEAction, stopNaturalRoutine,
              resumeNaturalRoutine, hideAllOrders, showOrders)

    void Execute() const override {
        // Applies to all forgetful customers found now, and to none if the level has none.
        for (const auto& forgetful : FindObjectsOfType<ITutorialForgetful>()) {
            // The flags are not exclusive and run in this order, so the later of two opposites has
            // the last word: stop and resume together end with a resume, hide and show together
            // with a show. Stop with show is the useful pair for keeping orders in sight while the
            // guide speaks.
            if (stopNaturalRoutine) forgetful->StopRoutineFTUE();
            if (resumeNaturalRoutine) forgetful->ResumeRoutineFTUE();
            if (hideAllOrders) forgetful->HideAllOrdersFTUE();
            if (showOrders) forgetful->ShowAllOrdersFTUE();
        }
    }

    // All four are off at first, so an action has to name what it wants.
    bool stopNaturalRoutine = false;
    bool resumeNaturalRoutine = false;
    bool hideAllOrders = false;
    bool showOrders = false;
};
REGISTER(ForgetfulCustomerBehaviourFTUEAction);

}  // namespace
}  // namespace corvane::tutorials
