/*
 * Answers from one list of rows, sorted from the best mood down, which mood fits a patience and
 * which row belongs to a mood.
 */
#include "game/customers/patience/CustomerEmotionChangeData.h"

namespace corvane::customers {

REGISTER(CustomerEmotionChangeData);

const CustomerEmotionChangeDetails* CustomerEmotionChangeData::Find(CustomerEmotion emotion) const {
    for (const auto& entry : details) {
        if (entry.currentEmotion == emotion) return &entry;
    }
    return nullptr;
}

CustomerEmotion CustomerEmotionChangeData::EmotionAt(float progress) const {
    for (const auto& entry : details) {
        // With triggers 0.6 and 0.3, a progress of 0.5 fails the first row and returns the second
        // row's mood.
        if (progress > entry.triggerValue) return entry.currentEmotion;
    }
    return details.empty() ? CustomerEmotion::None : details.back().newEmotion;
}

}  // namespace corvane::customers
