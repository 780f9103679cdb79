#pragma once

#include "engine/scene/Ref.h"
#include "engine/support/Geometry.h"
#include "game/core/Core.h"
#include "game/core/level/LevelTypes.h"

namespace corvane::customers {

class CustomerContainer;

using level::CustomerType;
using level::SuperfanType;

ENUM(CustomerEmotion, None, Normal, Sad, Angry);
ENUM(CustomerDirection, Left, Right);

/// Asks for one planned customer of this type at once.
struct SpawnFTUECustomerSignal {
    CustomerType customerType = CustomerType::Regular;
};
/// Brings this many customers back after a lost level.
struct AddCustomersSignalData {
    int value = 0;
};
/// Lets every planned customer come again.
struct ResetCustomersSignal {};

/// How the customers who come now look: a mode may show only their order bubbles, as the calendar
/// does in a day's boss wave.
struct CustomerLookQuery {
    bool onlyBubbles = false;
};
inline bool ShowOnlyBubbles() { return Fire(CustomerLookQuery{}).onlyBubbles; }

/// A customer left happy in a calendar day's boss wave.
struct SpecialCustomerHappyExitSignalData {
    Ref<CustomerContainer> customerContainer;
};

/// A customer's last dish is on its way.
struct CustomerFullyServedSignal {};
/// The same, with how much of its patience was left.
struct LastDishServedData {
    float PatienceValue = 0;
    engine::Ref<CustomerContainer> customerContainer = {};
};
struct CustomerExitSignal {};
struct CustomerEmotionChangeSignal {
    CustomerEmotion CurrentEmotion = CustomerEmotion::None;
};
struct OnReachOrderPositionCallback {
    int index = 0;  ///< of the spot
    engine::Ref<CustomerContainer> customerContainer;
    engine::Vec2 orderPosition{};  ///< where the customer stands, in the world
};
/// Fired for every customer who leaves; `status` says whether the whole order was served.
struct OnCustomerFullyServed {
    int customerIndex = 0;
    int orderPositionIndex = 0;
    bool status = false;
};

/// The customer stands at its spot.
struct SpecialCustomerInitSignalData {
    engine::Ref<CustomerContainer> customerContainer;
};
/// The customer's patience has run out.
struct SpecialCustomerExitSignalData {
    engine::Ref<CustomerContainer> customerContainer;
};
struct SpecialCustomerPayoutSignalData {
    engine::Ref<CustomerContainer> customerContainer;
};

// Tutorials steer the indecisive customer with these.
struct IndecisiveCustomerShowDishSignal {};
struct IndecisiveCustomerStopShowTimerSignal {};

}  // namespace corvane::customers
