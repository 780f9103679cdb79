/*
 * Works out whether the callout shows when the component is enabled, and again at each update
 * signal. The wallet itself is not watched, so a change of balance shows only after one of these.
 */
#include "game/core/level/LevelSignals.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/remote/DataController.h"
#include "game/ui/public/UpgradeBtnCalloutRemoteConfig.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::level {

/// Points at the pre-level screen's upgrade button while the recommended upgrade is affordable.
class PreBoosterScreenUpgradeButtonCalloutHandler : public Component {
    COMPONENT(PreBoosterScreenUpgradeButtonCalloutHandler, Component, callout)

    using Self = PreBoosterScreenUpgradeButtonCalloutHandler;

    void OnEnable() override {
        Subscribe<UpdateUpgradeBtnCalloutSignal>(&Self::CheckAndUpdateCallout);
        // The subscription covers later signals only, so the first state has to be set here.
        CheckAndUpdateCallout();
    }

    void CheckAndUpdateCallout() {
        const auto& settings =
            persistence::DataController<ui::UpgradeBtnCalloutRemoteConfig>::Data()
                ->upgradeBtnCalloutData;
        // The shop is looked at only if the feature is enabled and unlocked. A false result also
        // hides a callout that was showing.
        callout->SetActive(settings.isEnabled && IsConditionMet(settings.unlockCondition) &&
                           CanEnableCallout());
    }

    static bool CanEnableCallout() {
        const auto item = upgrades::ShopRecommendation();
        // `currentUpgrade` is an index into `details`, and the last entry has no next one: with 3
        // entries and index 2, 3 >= 3 ends here, before the lookup below.
        if (!item || item->currentUpgrade + 1 >= std::ssize(item->details)) return false;
        const auto& next = item->details.at(item->currentUpgrade + 1);
        const auto gems = economy::Balance(persistence::CurrencyTypes::PremiumCurrency);
        // Both prices must be covered, and an exact match is enough: 500 coins pay a price of 500.
        // The std::cmp functions compare correctly even if one side is signed and the other
        // unsigned.
        return std::cmp_greater_equal(economy::CurrentCoins(), next.coins) &&
               std::cmp_greater_equal(gems, next.gems);
    }

    Ref<GameObject> callout;
};
REGISTER(PreBoosterScreenUpgradeButtonCalloutHandler);

}  // namespace corvane::level
