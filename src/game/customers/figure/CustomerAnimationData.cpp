/*
 * Looks up an animation's name by what the figure does or by its mood. The first matching entry
 * wins, and a miss is passed on to basis, and from there to its own basis.
 */
#include "game/customers/figure/CustomerAnimationData.h"

namespace corvane::customers {

REGISTER(CustomerAnimationData);

std::string CustomerAnimationData::AnimationName(CustomerAnimation animation) const {
    for (const auto& entry : animationDetails) {
        if (entry.customerAnimation == animation) return entry.animationName;
    }
    // The chain of bases must not lead back to itself, or a name that none of them lists would
    // recurse without end.
    return basis ? basis->AnimationName(animation) : "";
}

std::string CustomerAnimationData::AnimationName(CustomerEmotion emotion) const {
    for (const auto& entry : animationDetails) {
        if (entry.customerEmotion == emotion) return entry.animationName;
    }
    return basis ? basis->AnimationName(emotion) : "";
}

}  // namespace corvane::customers
