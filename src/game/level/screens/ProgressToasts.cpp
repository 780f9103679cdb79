// The row of the running events' progress toasts on the pre-level screen.

#include "game/level/public/ProgressToasts.h"

namespace corvane::level {

namespace {

/// A toast that is ready later misses its place: the row is laid out once.
constexpr float kPlacingDelay = 0.2f;

}  // namespace

/// Asks the events for their toasts as it is made, and places them a moment later in the order
/// in which the events unlock; `progressIconParent` shows once one stands.
class ToastProgressIconInstantiator : public Component {
    COMPONENT(ToastProgressIconInstantiator, Component, progressIconParent, layoutParent)

    void Awake() override { toastPrefabs = Fire(ProgressToastQuery{}).toasts; }

    void Start() override { After(kPlacingDelay, {this, &ToastProgressIconInstantiator::Place}); }

    void OnDisable() override { progressIconParent->SetActive(false); }

    void Place() {
        std::ranges::stable_sort(toastPrefabs, {}, &ProgressToastQuery::Toast::unlockCondition);
        bool isAnyPlaced = false;
        for (const ProgressToastQuery::Toast& toast : toastPrefabs) {
            if (toast.build(layoutParent)) isAnyPlaced = true;
        }
        progressIconParent->SetActive(isAnyPlaced);
    }

    Ref<GameObject> progressIconParent;
    Ref<Transform> layoutParent;
    std::vector<ProgressToastQuery::Toast> toastPrefabs;
};
REGISTER(ToastProgressIconInstantiator);

}  // namespace corvane::level
