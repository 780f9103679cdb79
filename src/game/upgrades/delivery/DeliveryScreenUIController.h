#pragma once

#include "engine/animation/Animator.h"
#include "game/core/ui/ScreenUIController.h"

namespace corvane::upgrades {

/// The drone's show: it flies in and drops its box, which opens on the finished deliveries.
class DeliveryScreenUIController : public ui::ScreenUIController {
    COMPONENT(DeliveryScreenUIController, ScreenUIController, character, show)

public:
    Ref<GameObject> character;

private:
    void Awake() override;
    void Check(ContentReport& report) override;

    Ref<Animator> show;
};

}  // namespace corvane::upgrades
