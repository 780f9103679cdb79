// The coins and gems over the event's screens: up while a screen that spends them is on top.

#include "game/events/merge/adapter/Screens.h"

namespace corvane::merge {

/// Shows `hudHolder`, the player's coins and gems, on `EnableHudSignal`, and hides it on
/// `DisableHudSignal`. The counters follow the wallet of their own accord.
class MergeEventMenuHudHandler : public Component {
    COMPONENT(MergeEventMenuHudHandler, Component, Optional(hudHolder))

    void OnEnable() override {
        Subscribe<EnableHudSignal>([this] { Show(true); });
        Subscribe<DisableHudSignal>([this] { Show(false); });
    }
    void OnDisable() override { Show(false); }

    void Show(bool isShown) const {
        if (hudHolder) hudHolder->SetActive(isShown);
    }

    Ref<GameObject> hudHolder;
};
REGISTER(MergeEventMenuHudHandler);

}  // namespace corvane::merge
