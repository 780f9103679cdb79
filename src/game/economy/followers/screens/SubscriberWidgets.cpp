// The followers' small pieces: badges, gates and the figures over customers.

#include "engine/ui/Text.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/customers/Customers.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/SubscriberMultipliers.h"
#include "game/economy/public/SubscriberSignals.h"

namespace corvane::economy {

/// Keeps its object only while the followers are unlocked, or only while they are not.
class SubscriberKillSwitchHandler : public Component {
    COMPONENT(SubscriberKillSwitchHandler, Component, showIfUnlocked)

    void Awake() override {
        SetActive(SubscriberDataManager::Me().FeatureUnlocked() == showIfUnlocked);
    }

    bool showIfUnlocked = true;
};
REGISTER(SubscriberKillSwitchHandler);

/// A badge with the running multiplier.
class SubscriberMultiplierUIComponent : public Component {
    COMPONENT(SubscriberMultiplierUIComponent, Component, multiplierParent, multiplierText,
              recalculates)

    void OnEnable() override {
        Subscribe<RefreshSubscriberUISignal>(&SubscriberMultiplierUIComponent::Refresh);
        Refresh();
    }

    void Refresh() {
        auto& multipliers = SubscriberMultipliers::Me();
        const float total =
            recalculates ? multipliers.CalculateMultipliers() : multipliers.TotalMultiplier();
        multiplierParent->SetActive(total > 1);
        multiplierText->SetText(Format("{0:0.##}X", total));
    }

    Ref<GameObject> multiplierParent;
    Ref<Text> multiplierText;
    bool recalculates = true;  ///< false within a level, which keeps the multiplier it began with
};
REGISTER(SubscriberMultiplierUIComponent);

/// Floats the followers that a customer brought up from where it stood.
class SubsGameplayUI : public Component {
    COMPONENT(SubsGameplayUI, Component, popUp, showSubscribersUIDelay, goDisableTime)

    void OnEnable() override { Subscribe(&SubsGameplayUI::OnServed); }

    void OnServed(const customers::LastDishServedData& served) {
        const auto& followers = SubscriberDataManager::Me();
        if (!followers.FeatureUnlocked() || !served.customerContainer) return;
        const unsigned gain = followers.GetSubCountFromPatienceValue(served.PatienceValue);
        const float x =
            customers::ObjectOf(served.customerContainer)->GetTransform()->WorldPosition().x;
        if (gain > 0) StartRoutine(ShowUI(gain, x));
    }

    Routine ShowUI(unsigned gain, float x) {
        co_await Seconds(showSubscribersUIDelay);
        const auto figure = popUp.Instantiate(this);
        figure->GetTransform()->SetWorldPosition({x, GetTransform()->WorldPosition().y});
        figure->GetComponentInChildren<Text>()->SetText(Format("+{0}", gain));
        Destroy(figure, goDisableTime);
    }

    Template<> popUp;
    float showSubscribersUIDelay = 1.75f;
    float goDisableTime = 2.5f;
};
REGISTER(SubsGameplayUI);

}  // namespace corvane::economy
