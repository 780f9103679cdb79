#pragma once

#include "engine/Engine.h"

namespace corvane::engine {
class Animator;
class SpriteRenderer;
class Text;
}  // namespace corvane::engine

namespace corvane::customers {

class CustomerVfxBaseUi;

/// The money that a customer leaves on the counter. In a level played for coins it flies on to
/// the HUD.
class CustomerCoinUI : public Component {
    COMPONENT(CustomerCoinUI, Component, coinObj, coinText, tipObj, tipText, stackIcon, tipIcon,
              coinVfxCallout)

public:
    void OnCustomerExit(int coinVal, int tipVal);

private:
    void InstantiateVfx();

    Ref<Animator> coinObj;
    Ref<Text> coinText;
    Ref<GameObject> tipObj;
    Ref<Text> tipText;
    Ref<SpriteRenderer> stackIcon;
    Ref<SpriteRenderer> tipIcon;
    Template<CustomerVfxBaseUi> coinVfxCallout;
};

}  // namespace corvane::customers
