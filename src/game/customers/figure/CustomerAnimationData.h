#pragma once

#include "engine/Engine.h"
#include "game/core/customers/CustomerSignals.h"

namespace corvane::customers {

ENUM(CustomerAnimation, Walking, NormalWhileOrdering, SadWhileOrdering, AngryWhileOrdering,
     OnServingDish, OnServingFinalDish, HappyWhileWalking, NormalWhileWalking, SadWhileWalking,
     SuperfanOnFinalDishServe, SuperfanNormalIdle);

struct CustomerAnimationDetails {
    CustomerAnimation customerAnimation = CustomerAnimation::Walking;
    CustomerEmotion customerEmotion = CustomerEmotion::None;
    std::string animationName;
    FIELDS(customerAnimation, customerEmotion, animationName)
};

/// Which animation of a figure plays what. It falls back on `basis` for what it does not list.
class CustomerAnimationData : public Asset {
    ASSET(CustomerAnimationData, Asset, animationDetails, Optional(basis))

public:
    /// These are empty when there is no such entry.
    std::string AnimationName(CustomerAnimation animation) const;
    std::string AnimationName(CustomerEmotion emotion) const;

private:
    std::vector<CustomerAnimationDetails> animationDetails;
    Ref<CustomerAnimationData> basis;
};

}  // namespace corvane::customers
