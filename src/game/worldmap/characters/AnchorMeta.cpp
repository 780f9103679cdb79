/*
 * Picks what a character does at an anchor, at random but within bounds. Each anchor and each of
 * its actions counts its uses, and when the anchor's count is used up the default action is taken,
 * which leads away.
 */
#include "game/worldmap/characters/AnchorMeta.h"

namespace corvane::worldmap {

namespace {

// The list must not be empty; SelectAnimation makes sure of that before each call.
template <class T>
T& AnyOf(std::vector<T>& items) {
    return items[Random::Cosmetic().Range(0, static_cast<int>(items.size()))];
}

AnchorMeta::Choice Choose(WorldCharacterAnimationData& entry) {
    ++entry.repeatCount;
    return {entry.Action, AnyOf(entry.AnimationOptions)};
}

}  // namespace

WorldCharacterAnimationData* AnchorMeta::DefaultAction() {
    const auto found = std::ranges::find_if(actions, [](const auto& entry) {
        return (entry.Action == ActionType::MoveForward ||
                entry.Action == ActionType::MoveBackward) &&
               !entry.AnimationOptions.empty();
    });
    return found == actions.end() ? nullptr : &*found;
}

AnchorMeta::Choice AnchorMeta::SelectAnimation() {
    WorldCharacterAnimationData* const usual = DefaultAction();
    if (!usual) return {};
    // With both bounds at 2, the first two calls make up to three draws each, and the third goes
    // straight to the default.
    if (repeatCount < MaxRepeatBound) {
        ++repeatCount;
        for (int draw = 0; draw <= MaxRetryCount; ++draw) {
            WorldCharacterAnimationData& entry = AnyOf(actions);
            if (entry.CanEnterAction() && !entry.AnimationOptions.empty()) return Choose(entry);
        }
    }
    // The default is taken even if its own bound is reached, so there is always a way on.
    return Choose(*usual);
}

void AnchorMeta::Reset() {
    repeatCount = 0;
    for (WorldCharacterAnimationData& entry : actions) entry.repeatCount = 0;
}

}  // namespace corvane::worldmap
