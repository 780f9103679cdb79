#pragma once

#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/persistence/level/LevelScreens.h"

namespace corvane::engine {
class Animator;
class Image;
class Text;
}  // namespace corvane::engine

namespace corvane::level {

/// The win screen. Opening it completes the level: it is raised, and its life given back.
class LevelCompleteUI : public ui::UI, public IWinScreen {
    COMPONENT(LevelCompleteUI, UI, levelScoreData, headerText, coinIcon, coinText, restaurantIcon,
              restaurantBg, intro, btnContinue, rateUsEvent, ftueLevelCompleteAnalyticsData,
              ftueTapOnContinueAnalyticsData)

public:
    /// Reads ahead the pictures that the screen shows of the restaurant, as it opens.
    static void ReadPicturesAhead();
    /// What the level paid.
    int CoinsEarned() const override { return coinsEarned; }
    /// Counts the coin line up to this.
    void ShowCoins(int total) override;

private:
    void OnInitialize() override;
    void Start() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void ShowRestaurant();
    void CompleteLevel();
    void OnIntroEnded();

    Ref<LevelScoreDataSO> levelScoreData;
    Ref<Text> headerText;
    Ref<Image> coinIcon;
    Ref<Text> coinText;
    Ref<Image> restaurantIcon;
    Ref<Image> restaurantBg;
    Ref<Animator> intro;
    Ref<ui::UIWidget> btnContinue;
    flow::EventName rateUsEvent;
    Ref<analytics::FTUEAnalyticsData> ftueLevelCompleteAnalyticsData;
    Ref<analytics::FTUEAnalyticsData> ftueTapOnContinueAnalyticsData;
    int levelWon = 0;
    int coinsEarned = 0;
    int coinsShown = 0;
};

}  // namespace corvane::level
