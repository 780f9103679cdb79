#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/core/customers/CustomerDetails.h"

namespace corvane::customers {

class CalloutFlash;
class CustomerComboUi;
class CustomerVfxBaseUi;

struct CustomerTimerBarColorDetails {
    CustomerEmotion emotion = CustomerEmotion::None;
    Color color;
    FIELDS(emotion, color)
};

class CustomerTimerBarColorData : public Asset {
    ASSET(CustomerTimerBarColorData, Asset, details)

public:
    /// White for a mood that it does not list.
    Color ColorOf(CustomerEmotion emotion) const;

private:
    std::vector<CustomerTimerBarColorDetails> details;
};

/// A customer's bubble: the order, the patience bar, and what it gives for each dish.
class CustomerUI : public Component {
    COMPONENT(CustomerUI, Component, customerContainer, timerBar, colorData, ticks, likeIcon,
              customerLikeUi, customerDishVfx, customerComboUi, emoji, emojis)

public:
    void HideCallout();
    /// What the coins on the counter will say.
    void NotePayment(int coins, int tips);
    /// Where a booster aims at.
    Ref<Transform> FoodCalloutTransform() const { return timerBar->GetTransform(); }

    // A tutorial holds these up until it lets them go on.
    void ShowDishDeliveredTickFTUE(int orderIndex);
    void DisableDishDeliveredTickFTUE(int orderIndex);
    void ShowComboTextFTUE(int orderIndex, int streak);
    void DisableComboTextFTUE();

private:
    void Awake() override;
    void InitialiseOrderUI(const CustomerDetails& details);
    void ShowCallout();
    void TimerUpdate(float progress);
    void UpdateUiDueToEmotionChange(CustomerEmotion emotion);
    void DidServeDish(const OrderedDish& dish, bool isFinalDish, int comboStreak);
    void DidCompleteFinalDishDeliveryAnimation();
    void OnCustomerExit();
    Ref<CalloutFlash> Tick(int index) const;
    Vec2 PositionOfDish(int orderIndex) const;

    Ref<CustomerContainer> customerContainer;
    Ref<SpriteRenderer> timerBar;
    Ref<CustomerTimerBarColorData> colorData;
    Ref<GameObject> ticks;  ///< one child per slot
    Ref<GameObject> likeIcon;
    Template<CustomerVfxBaseUi> customerLikeUi;
    Template<CustomerVfxBaseUi> customerDishVfx;
    Ref<CustomerComboUi> customerComboUi;
    Ref<SpriteRenderer> emoji;
    std::vector<Ref<Sprite>> emojis;  ///< for Normal, Sad and Angry
    int coinsEarned = 0;
    int tipsEarned = 0;
};

}  // namespace corvane::customers
