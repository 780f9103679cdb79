/*
 * Launches a copy of an effect from a world point to the first object tagged as the goal, which
 * gets a punch when the trail arrives. The copy destroys itself once the trail has finished.
 */
#include "game/customers/bubble/CustomerVfxBaseUi.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Tween.h"
#include "game/core/ui/SoundSignals.h"

namespace corvane::customers {

REGISTER(CustomerVfxBaseUi);

void CustomerVfxBaseUi::FlyToGoal(const Template<CustomerVfxBaseUi>& effect, Vec2 from) {
    const auto goals = FindObjectsWithTag(kGoalTag);
    // Checked before the copy is made, so none is left without a target.
    if (goals.empty()) return;
    const auto flight = effect.Instantiate();
    flight->GetTransform()->SetWorldPosition(from);
    flight->MoveVfxTrailTo(goals.front());
    flight->trail->arrived.Add([goal = goals.front()] {
        // The goal can be gone by the time the trail arrives.
        if (goal) Tween::Punch(goal);
    });
}

void CustomerVfxBaseUi::MoveVfxTrailTo(AnyObject target) {
    if (playsSound) ui::PlaySound(ui::SFXSoundID::FlyUp);
    // Added before the flight starts, so its end can't be missed.
    trail->finished.Add(this, [this] { Destroy(Object()); });
    trail->FlyTo(target);
}

}  // namespace corvane::customers
