/*
 * Turns the events of a visit into animations: walking in, waiting in a mood, reacting to a dish
 * and leaving. Once didStartExit is set, moods and reactions no longer touch the figure, so they
 * can't cut off the exit. A happy exit first plays a farewell, and the end of that animation,
 * recognised by its name, starts the walk out. Initialising the customer again clears this state.
 */
#include "game/customers/figure/CustomerAnimator.h"

#include "game/customers/CustomerContainer.h"
#include "game/customers/figure/CharacterController.h"
#include "game/customers/visit/CustomerSpawnData.h"

namespace corvane::customers {

REGISTER(CustomerAnimator);

void CustomerAnimator::Awake() {
    customer->DidInitialiseCallback.Add(this, &CustomerAnimator::OnInitialised);
    customer->DidReachOrderPositionCallback.Add(this, &CustomerAnimator::OnReachedOrderPosition);
    customer->DidServeCallback.Add(this, &CustomerAnimator::OnServed);
    customer->DidExitCallback.Add(this, &CustomerAnimator::OnExit);
    customerTimer->DidChangeEmotionCallback.Add(this, &CustomerAnimator::ShowMood);
    characterController->DidEndAnimationCallback.Add(this, &CustomerAnimator::OnAnimationEnded);
}

void CustomerAnimator::Check(ContentReport& report) {
    for (const auto animation : EnumValues<CustomerAnimation>()) {
        // The name is resolved through basis too, so a figure need not list each animation itself.
        report.Require(characterController->HasAnimation(animationData->AnimationName(animation)),
                       "The figure has no animation for " + EnumName(animation));
    }
}

void CustomerAnimator::OnInitialised() {
    // If this stayed set from an earlier visit, ShowMood and React would do nothing.
    didStartExit = false;
    farewell.clear();
    Walk(CustomerAnimation::NormalWhileWalking);
}

void CustomerAnimator::OnReachedOrderPosition() {
    customer->SuperFanBoosterActivated ? Dance() : ShowMood(CustomerEmotion::Normal);
}

void CustomerAnimator::ShowMood(CustomerEmotion emotion) {
    if (didStartExit) return;
    // A change of mood also ends a dance, so its lights go out.
    ShowLights(false);
    characterController->PlayAnimation(animationData->AnimationName(emotion), true);
}

void CustomerAnimator::OnServed(const OrderedDish&, bool isFinalDish, int) {
    // The final dish has no reaction here, because a happy exit plays OnServingFinalDish as its
    // farewell.
    if (!isFinalDish) React(CustomerAnimation::OnServingDish);
}

void CustomerAnimator::React(CustomerAnimation animation) {
    if (didStartExit) return;
    characterController->PlayAnimation(animationData->AnimationName(animation), false);
    // Queued behind the reaction, in the mood that holds at this moment. A later change of mood
    // replaces both through ShowMood.
    characterController->AddAnimation(animationData->AnimationName(customerTimer->CurrentEmotion()),
                                      true);
}

void CustomerAnimator::Dance() {
    React(CustomerAnimation::OnServingFinalDish);
    // The lights go out when the cheer ends, or sooner on a change of mood or an exit.
    ShowLights(true);
}

void CustomerAnimator::OnExit(bool isHappyExit) {
    ShowLights(false);
    // Here didStartExit is set by TakeLeave. An unhappy customer has no farewell and walks at
    // once.
    if (isHappyExit) return TakeLeave(CustomerAnimation::OnServingFinalDish);
    didStartExit = true;
    Walk(CustomerAnimation::SadWhileWalking);
}

void CustomerAnimator::TakeLeave(CustomerAnimation animation, Action<> onWalkOut) {
    didStartExit = true;
    // Stored before it plays, since OnAnimationEnded compares the ended name with it.
    farewell = animationData->AnimationName(animation);
    afterFarewell = std::move(onWalkOut);
    // The last dish of a level stops the clock; its customer should still enjoy it.
    characterController->ResumeAnimation();
    // Played without looping, as the walk out hangs on its end.
    characterController->PlayAnimation(farewell, false);
}

void CustomerAnimator::OnAnimationEnded(const std::string& name) {
    // Dance and the usual farewell share this animation, so the lights go out after either.
    if (name == animationData->AnimationName(CustomerAnimation::OnServingFinalDish))
        ShowLights(false);
    if (name != farewell) return;
    // Cleared first, so that a later end of the same animation can't start the walk out twice.
    farewell.clear();
    Walk(CustomerAnimation::HappyWhileWalking);
    customer->WalkOut();
    afterFarewell();
}

// The face comes first and the walk is played over it, so the order of the two names matters.
void CustomerAnimator::Walk(CustomerAnimation face) {
    characterController->PlayBlendedAnimation(
        {animationData->AnimationName(face),
         animationData->AnimationName(CustomerAnimation::Walking)},
        true);
}

void CustomerAnimator::ShowLights(bool isShown) {
    customer->SpawnDetails()->superfanVfxObj->SetActive(isShown);
}

}  // namespace corvane::customers
