/*
 * Connects a customer's events to its bubble: initialising fills it, arrival at the order position
 * opens it, and the timer drives the bar, its colour and the like icon. Serving a dish shows a
 * tick in its slot, and the end of that tick either closes up the remaining dishes or starts the
 * final exit. Payment arrives separately through NotePayment and is kept until the customer exits.
 * The tutorial methods use the same ticks and combo badge, but hold them midway.
 */
#include "game/customers/bubble/CustomerUI.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/Core.h"
#include "game/core/signals/TutorialSignals.h"
#include "game/customers/CustomerContainer.h"
#include "game/customers/bubble/CalloutFlash.h"
#include "game/customers/bubble/CustomerCoinUI.h"
#include "game/customers/bubble/CustomerDishUI.h"
#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/bubble/CustomerVfxBaseUi.h"
#include "game/customers/visit/CustomerSpawnData.h"

namespace corvane::customers {

REGISTER(CustomerTimerBarColorData);
REGISTER(CustomerUI);

namespace {

/// Patience runs down over tens of seconds, a few pixels a second: drawn at a fraction of a pixel,
/// the bar's end would change in every frame. So the bar is a whole number of the screen's pixels
/// long, and its end moves once it is half a pixel from where patience is, a pixel at a time.
float InWholePixels(float progress, const Transform& track) {
    // The track is measured on the screen, so the steps follow the camera and the screen's scale.
    const Rect world = track.WorldRect();
    const float top = Camera::WorldToScreen({world.x, world.y}).y;
    const float bottom = Camera::WorldToScreen({world.x, world.Bottom()}).y;
    const float pixels = (bottom - top) * Screen::Scale();
    // A track under one pixel has no step to round to, and dividing by its length could mean
    // dividing by zero. A full bar needs no rounding.
    if (pixels < 1 || progress >= 1) return progress;
    // With 80 pixels, 0.506 gives 40.48, so 40 and 0.5, while 0.507 gives 40.56, so 41 and 0.5125.
    // With 80.6 pixels, 0.999 rounds up to 81, which is more than the track, hence the limit of 1.
    return std::min(1.f, std::round(progress * pixels) / pixels);
}

}  // namespace

Color CustomerTimerBarColorData::ColorOf(CustomerEmotion emotion) const {
    // The first entry for a mood wins.
    for (const auto& entry : details) {
        if (entry.emotion == emotion) return entry.color;
    }
    return Color::White();
}

void CustomerUI::Awake() {
    KitchenCharacterController& customer = *customerContainer->customer;
    customer.DidInitialiseCallback.Add(this, &CustomerUI::InitialiseOrderUI);
    customer.DidReachOrderPositionCallback.Add(this, &CustomerUI::ShowCallout);
    customer.DidServeCallback.Add(this, &CustomerUI::DidServeDish);
    customer.OnCustomerExiting.Add(this, &CustomerUI::OnCustomerExit);
    CustomerTimer& timer = *customerContainer->customerTimer;
    timer.OnCustomerTimerUpdate.Add(this, &CustomerUI::TimerUpdate);
    timer.DidChangeEmotionCallback.Add(this, &CustomerUI::UpdateUiDueToEmotionChange);
}

void CustomerUI::InitialiseOrderUI(const CustomerDetails& details) {
    // Reset also lets go of a tick that was held midway, so the next customer starts with none
    // showing.
    for (int i = 0; i < ticks->ChildCount(); ++i) Tick(i)->Reset();
    customerComboUi->Reset();
    emoji->SetActive(false);
    // Set directly, so the bar has its colour and animation before the timer reports any change.
    UpdateUiDueToEmotionChange(CustomerEmotion::Normal);
    customerContainer->orderLayout->SpawnDishes(details.dishes);
    // Must follow SpawnDishes, since it works on the pictures made there.
    if (details.customerType == CustomerType::Loyal) {
        customerContainer->orderLayout->ReplaceNormalCalloutsWithLoyalCallouts();
    }
}

void CustomerUI::ShowCallout() {
    customerContainer->orderLayout->PlayEntry();
    Fire(core::FTUEEventSignal{core::FTUEEventType::CustomerOrderPlaced});
}

void CustomerUI::HideCallout() { customerContainer->orderLayout->Reset(); }

void CustomerUI::TimerUpdate(float progress) {
    const Ref<GameObject> track = timerBar->Object()->Parent();
    if (track) progress = InWholePixels(progress, *track->GetTransform());
    // The bar covers the track from 1 - progress to 1: at a quarter of the patience, from 0.75 to
    // 1. Without a parent to measure, progress is used unrounded.
    timerBar->GetTransform()->SetAnchors({0, 1 - progress}, {1, 1});
}

void CustomerUI::UpdateUiDueToEmotionChange(CustomerEmotion emotion) {
    timerBar->SetColor(colorData->ColorOf(emotion));
    timerBar->GetComponentInParent<Animator>()->Play(emotion == CustomerEmotion::Angry ? "Tremble"
                                                                                       : "Idle");
    likeIcon->SetActive(customerContainer->customerTimer->ShouldGiveLike());
}

void CustomerUI::DidServeDish(const OrderedDish& dish, bool isFinalDish, int comboStreak) {
    // A dish without a picture has no place or slot, so it gets no tick and no follow-up either.
    if (!dish.dishUI) return;
    // Read now, because the picture is destroyed at the end of this method.
    const Vec2 position = dish.dishUI->GetTransform()->WorldPosition();
    // Runs when the tick's clip completes, so the other dishes stay put until the tick is gone.
    const Action<> afterTick =
        isFinalDish
            ? Action<>(this, &CustomerUI::DidCompleteFinalDishDeliveryAnimation)
            : Action<>(customerContainer->orderLayout, &CustomerOrderLayout::RepositionDishes);
    Tick(dish.dishUI->tickIndex)->Show(position, afterTick);
    if (customerComboUi->Choose(comboStreak)) customerComboUi->Show(position);
    if (customerContainer->customerTimer->IsDishLevelType()) {
        CustomerVfxBaseUi::FlyToGoal(customerDishVfx, position);
    }
    // Destroyed at once and not later, so that RepositionDishes no longer counts it. It comes last
    // because tickIndex is still read above.
    DestroyImmediate(dish.dishUI->Object());
}

void CustomerUI::DidCompleteFinalDishDeliveryAnimation() {
    const CustomerTimer& timer = *customerContainer->customerTimer;
    // The mood's number less one is the index, so a mood of 1 takes the first emoji. A mood
    // without an entry makes at() throw.
    emoji->SetSprite(emojis.at(static_cast<int>(timer.CurrentEmotion()) - 1));
    emoji->SetActive(true);
    if (timer.ShouldGiveLike()) {
        // The icon gives way to the flying like, which starts from the same place.
        likeIcon->SetActive(false);
        CustomerVfxBaseUi::FlyToGoal(customerLikeUi, likeIcon->GetTransform()->WorldPosition());
    }
    customerContainer->orderLayout->PlayFinalExit();
}

// Call this before the exit event, which reads both values. A second call replaces the amounts and
// doesn't add to them.
void CustomerUI::NotePayment(int coins, int tips) {
    coinsEarned = coins;
    tipsEarned = tips;
}

void CustomerUI::OnCustomerExit() {
    customerContainer->customer->SpawnDetails()->customerCoinUI->OnCustomerExit(coinsEarned,
                                                                                tipsEarned);
}

Ref<CalloutFlash> CustomerUI::Tick(int index) const {
    return ticks->Child(index)->GetComponent<CalloutFlash>();
}

// The position of the ticks' parent stands in for a dish that has no picture. An orderIndex
// outside the order throws.
Vec2 CustomerUI::PositionOfDish(int orderIndex) const {
    const auto picture = customerContainer->customer->Details()->dishes.at(orderIndex)->dishUI;
    return (picture ? picture->GetTransform() : ticks->GetTransform())->WorldPosition();
}

void CustomerUI::ShowDishDeliveredTickFTUE(int orderIndex) {
    Tick(orderIndex)->ShowAndHold(PositionOfDish(orderIndex));
}

void CustomerUI::DisableDishDeliveredTickFTUE(int orderIndex) { Tick(orderIndex)->Release(); }

// A streak without a badge holds nothing up. Releasing it afterwards does no more than clear the
// flag and set the speed to 1.
void CustomerUI::ShowComboTextFTUE(int orderIndex, int streak) {
    if (customerComboUi->Choose(streak)) customerComboUi->ShowAndHold(PositionOfDish(orderIndex));
}

void CustomerUI::DisableComboTextFTUE() { customerComboUi->Release(); }

}  // namespace corvane::customers
