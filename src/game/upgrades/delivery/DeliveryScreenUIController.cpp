/*
 * Plays the sounds of the delivery show, one as the screen awakes and one for each of two events
 * in its animation, and has the content check require those same two events.
 */
#include "game/upgrades/delivery/DeliveryScreenUIController.h"

#include "game/core/ui/SoundSignals.h"

namespace corvane::upgrades {

REGISTER(DeliveryScreenUIController);

namespace {

constexpr char kDropEvent[] = "DronDrop";
constexpr char kRewardEvent[] = "ShowReward";

}  // namespace

void DeliveryScreenUIController::Awake() {
    using enum ui::SFXSoundID;
    ui::PlaySound(Drone);
    show->On(kDropEvent, {this, [] { ui::PlaySound(BoxDrop); }});
    show->On(kRewardEvent, {this, [] { ui::PlaySound(IAPSuccess); }});
}

void DeliveryScreenUIController::Check(ContentReport& report) {
    show->RequireEvents(report, {kDropEvent, kRewardEvent});
}

}  // namespace corvane::upgrades
