/*
 * Feeds the score to the advice controller, asks it for an item and shows that item, or hides
 * itself. The chosen id is handed to UpgradeSystemManager, and the card is redrawn whenever
 * upgrade data changes.
 */
#include "engine/ui/Image.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/mart/UpgradeItemInfoUi.h"
#include "game/upgrades/public/UpgradePictures.h"
#include "game/upgrades/recommendations/PostLevelRecommendationController.h"

namespace corvane::upgrades {

/// After a lost level: the upgrade that would have helped, which the shop then remembers.
class RecommendedItemUi : public Component {
    COMPONENT(RecommendedItemUi, Component, picture, itemTitle, infoUi, levelScoreData)

    void OnEnable() override {
        auto& advice = PostLevelRecommendationController::Me();
        const auto& goal = levelScoreData->levelMainGoalResultData;
        // Must precede RecommendItemToUpgrade(), which weighs the score against the coin goal; a
        // missing result counts as 0.
        advice.SetMainGoalLevelScore(goal ? goal->score : 0);
        advice.RecommendItemToUpgrade();
        item = advice.RecommendedUpgradeItem;
        // Leaving here skips the subscription too, so Show() never runs with a null `item`.
        if (!item || !advice.IsUnlockConditionReached()) return SetActive(false);

        UpgradeSystemManager::Me().SetPostBoosterRecommendationId(item->id);
        Subscribe(UpgradeDataUpdateSignal::Get(), &RecommendedItemUi::Show);
        Show();
    }

    void Show() {
        picture->SetSprite(UpgradePictures::Of(*item));
        itemTitle->SetText(DisplayName(*item));
        infoUi->Show(*item);
    }

    Ref<Image> picture;
    Ref<Text> itemTitle;
    Ref<UpgradeItemInfoUi> infoUi;
    Ref<level::LevelScoreDataSO> levelScoreData;
    Shared<UpgradeItem> item;
};
REGISTER(RecommendedItemUi);

}  // namespace corvane::upgrades
