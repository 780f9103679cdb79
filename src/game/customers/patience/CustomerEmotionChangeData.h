#pragma once

#include "engine/Engine.h"
#include "game/core/customers/CustomerSignals.h"

namespace corvane::customers {

struct CustomerEmotionChangeDetails {
    CustomerEmotion currentEmotion = CustomerEmotion::None;
    CustomerEmotion newEmotion = CustomerEmotion::None;
    float triggerValue = 0;  ///< the mood changes below this much patience
    float tipAmount = 0;     ///< the share of the price tipped in `currentEmotion`
    FIELDS(currentEmotion, newEmotion, triggerValue, tipAmount)
};

/// How moods follow patience, best mood first, and what each of them tips.
class CustomerEmotionChangeData : public Asset {
    ASSET(CustomerEmotionChangeData, Asset, details)

public:
    /// Null for a mood that leads to no other.
    const CustomerEmotionChangeDetails* Find(CustomerEmotion emotion) const;
    CustomerEmotion EmotionAt(float progress) const;

private:
    std::vector<CustomerEmotionChangeDetails> details;
};

}  // namespace corvane::customers
