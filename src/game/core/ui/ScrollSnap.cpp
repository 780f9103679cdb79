/*
 * Runs a carousel whose items sit at even steps of the normalized sideways scroll position. Update
 * finds the nearest item, applies the effects and reports a selection when the nearest one
 * changes. When the list is off its item and nothing else moves it, Update also starts Settle,
 * which waits and then glides there. Settling and the callers' smooth scrolls share the `moving`
 * handle, so a new scroll stops the one before it.
 */
#include "game/core/ui/ScrollSnap.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/ScrollSnapEffects.h"

namespace corvane::ui {

REGISTER(ScrollItemClickHandler);
REGISTER(ScrollSnap);

void ScrollSnap::RefreshScroll() {
    items.clear();
    for (const Ref<GameObject>& child : Content()->Object()->Children()) {
        items.push_back(child->GetTransform());
        // Drops the listeners as well, so whoever listens to an item's taps must subscribe again
        // after a refresh.
        child->GetOrAddComponent<ScrollItemClickHandler>()->clicked.Clear();
    }
    // Matches no item, so the next Update with items reports a selection even if the same one is
    // nearest.
    selectedIndex = -1;
}

int ScrollSnap::NearestItemIndex() const {
    const int last = std::max(static_cast<int>(items.size()) - 1, 0);
    // Rounds to the nearest item, with a tie going to the lower one. Five items give a step of
    // 0.25: position 0.375 gives ceil(1.5 - 0.5) = 1, and 0.4 gives ceil(1.1) = 2. The clamp
    // covers scrolling past either end, and an empty list gives 0.
    return Clamp(CeilToInt(Position() / Step() - 0.5f), 0, last);
}

bool ScrollSnap::Snapped() const {
    return std::abs(Position() - GetScrollPositionOfItem(NearestItemIndex())) <=
           snapDistanceThreshold;
}

void ScrollSnap::Update() {
    if (std::ranges::any_of(items, [](const auto& item) { return !item; })) RefreshScroll();
    if (items.empty()) return;
    // A held pointer stops the glide so that it doesn't fight the drag. A press while taps are
    // blocked doesn't count.
    if (Input::IsPointerHeld() && !GameUIInteractionBlockManager::IsUiBlockerOn()) {
        moving.Stop();
    } else if (!moving.IsRunning() && !Snapped()) {
        moving = StartRoutine(Settle());
    }
    ApplyEffects();
    if (const int nearest = NearestItemIndex(); nearest != selectedIndex) Select(nearest);
}

void ScrollSnap::Select(int index) {
    selectedIndex = index;
    const std::vector<Ref<Transform>> shown = items;  // a listener may refresh them
    for (const Ref<Transform>& item : shown) {
        if (const auto card = item->GetComponent<IScrollSnapItem>()) card->OnDeselect();
    }
    if (const auto card = shown[index]->GetComponent<IScrollSnapItem>()) card->OnSelect();
    OnItemSelected(shown[index], index);
    // Listeners hear of the new item first, then get a deselect for every other item, not just the
    // one selected before.
    for (int other = 0; other < std::ssize(shown); ++other) {
        if (other != index) OnItemDeSelected(shown[other], other);
    }
}

void ScrollSnap::ApplyEffects() const {
    for (int index = 0; index < std::ssize(items); ++index) {
        // Signed distance in items: with a step of 0.25 and position 0.5, item 3 is 3 - 2 = 1
        // away. An effect that reaches over 2 items then gets 0.5.
        const float steps = index - Position() / Step();
        for (const Ref<BaseScrollSnapEffect>& effect : effects) {
            const float displacement = steps / effect->effectedDistanceBasedOnItemSize;
            effect->OnItemUpdated(items[index], Clamp(displacement, -1, 1));
        }
    }
}

void ScrollSnap::SetPosition(float ratio) {
    scrollView->SetNormalizedPosition({ratio, scrollView->NormalizedPosition().y});
}

void ScrollSnap::ScrollTo(float ratio) {
    moving.Stop();
    SetPosition(Clamp01(ratio));
}

void ScrollSnap::ScrollToItem(int index) {
    if (IsIndexInRange(index)) ScrollTo(GetScrollPositionOfItem(index));
}

void ScrollSnap::SmoothScrollTo(float ratio, std::optional<float> seconds) {
    moving.Stop();
    moving = StartRoutine(Glide(Clamp01(ratio), seconds.value_or(smoothScrollDuration)));
}

void ScrollSnap::SmoothScrollToItem(int index, std::optional<float> seconds) {
    if (IsIndexInRange(index)) SmoothScrollTo(GetScrollPositionOfItem(index), seconds);
}

Routine ScrollSnap::Settle() {
    // The wait counts as moving too, so Update doesn't start a second Settle. The target is chosen
    // after it, from where the list is by then.
    co_await RealSeconds(snapDelayDuration);
    co_await Glide(GetScrollPositionOfItem(NearestItemIndex()), smoothSnapDuration);
}

Routine ScrollSnap::Glide(float target, float seconds) {
    float position = Position();
    for (float t = 0; t < 1;) {
        const bool isScaled = deltaTimeMode == DeltaTimeMode::Scaled;
        const float elapsed = isScaled ? Clock::DeltaTime() : Clock::UnscaledDeltaTime();
        // A duration of zero or less finishes in the first step, without a division by zero.
        t = seconds > 0 ? Clamp01(t + elapsed / seconds) : 1;
        position = Lerp(position, target, t * t * (3 - 2 * t));
        SetPosition(position);
        co_await NextFrame();
    }
    OnSmoothScrollingDone(Position(), NearestItemIndex());
}

void ScrollSnap::OnItemClickedForwarded(int index) {
    if (!IsIndexInRange(index)) return;
    OnItemClicked(items[index], index);
    // The index is checked again inside, which matters if a listener has just refreshed the items.
    if (autoScrollToClickedItem) SmoothScrollToItem(index);
}

}  // namespace corvane::ui
