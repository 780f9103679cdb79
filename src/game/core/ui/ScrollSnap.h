#pragma once

#include "engine/ui/ScrollView.h"
#include "game/core/Core.h"

namespace corvane::ui {

class BaseScrollSnapEffect;

/// An item of a carousel that wants to know when it comes to the centre.
class IScrollSnapItem {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    virtual ~IScrollSnapItem() = default;
};

/// Reports taps on a carousel's item.
class ScrollItemClickHandler : public Component, public IPointerClickHandler {
    COMPONENT(ScrollItemClickHandler, Component)

public:
    Event<> clicked;

private:
    void OnPointerClick(const PointerEvent&) override { clicked(); }
};

/// Makes a sideways scroll view a carousel that settles on one of its content's children. These
/// are spread evenly over the scroll range, so pad the content until the first and last can reach
/// the centre. An index that is out of range is ignored.
class ScrollSnap : public Component {
    COMPONENT(ScrollSnap, Component, scrollView, deltaTimeMode, autoScrollToClickedItem,
              smoothScrollDuration, smoothSnapDuration, snapDelayDuration, snapDistanceThreshold,
              effects)

public:
    MEMBER_ENUM(DeltaTimeMode, Scaled, Unscaled);

    /// Takes the items anew, and reports the selection again.
    void RefreshScroll();
    Ref<Transform> Content() const { return scrollView->Content(); }
    const std::vector<Ref<Transform>>& Items() const { return items; }
    bool IsIndexInRange(int index) const { return index >= 0 && index < std::ssize(items); }
    float GetScrollPositionOfItem(int index) const { return Step() * index; }

    int NearestItemIndex() const;
    bool Snapped() const;

    void ScrollTo(float ratio);
    void ScrollToItem(int index);
    /// With no time given, these take `smoothScrollDuration`.
    void SmoothScrollTo(float ratio, std::optional<float> seconds = {});
    void SmoothScrollToItem(int index, std::optional<float> seconds = {});

    /// For an item that handles its own taps.
    void OnItemClickedForwarded(int index);

    Event<Ref<Transform>, int> OnItemSelected;
    Event<Ref<Transform>, int> OnItemDeSelected;
    Event<Ref<Transform>, int> OnItemClicked;
    /// With the position and the nearest index.
    Event<float, int> OnSmoothScrollingDone;

protected:
    void Awake() override { RefreshScroll(); }
    void Update() override;

private:
    float Step() const { return items.size() > 1 ? 1.f / (items.size() - 1) : 1; }
    float Position() const { return scrollView->NormalizedPosition().x; }
    void SetPosition(float ratio);
    void Select(int index);
    void ApplyEffects() const;
    Routine Settle();
    Routine Glide(float target, float seconds);

    Ref<ScrollView> scrollView;
    DeltaTimeMode deltaTimeMode = DeltaTimeMode::Unscaled;
    bool autoScrollToClickedItem = true;
    float smoothScrollDuration = 0.35f;
    float smoothSnapDuration = 0.25f;
    float snapDelayDuration = 0.15f;
    float snapDistanceThreshold = 0.001f;
    std::vector<Ref<BaseScrollSnapEffect>> effects;

    std::vector<Ref<Transform>> items;
    int selectedIndex = -1;
    RoutineHandle moving;
};

}  // namespace corvane::ui
