/*
 * Fills the win screen in two phases. While it initialises, the progress still points at the level
 * that was played, so the level number, the pay and the restaurant's pictures are taken then.
 * Start moves the progress on and runs the show: music, sounds, the coin count and the intro
 * animation. The continue button stays locked until the intro ends, and that end may also raise
 * the rating event.
 */
#include "game/level/screens/LevelCompleteUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturesAhead.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/flow/public/RestaurantUnlockData.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/progress/WonLevel.h"
#include "game/level/screens/LevelActions.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/AppSettings.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::level {

REGISTER(LevelCompleteUI);

namespace {

using Progress = LevelProgressManager;

constexpr float kCountSeconds = 1;

}  // namespace

void LevelCompleteUI::OnInitialize() {
    // Kept in a member because CompleteLevel moves the player on, while OnIntroEnded still has to
    // know which level was won.
    levelWon = static_cast<int>(Progress::GetLevel());
    coinsEarned = levelScoreData->GetScoreToCurrency(false);
    const bool isHard = LevelDataLoader::Me().IsHardLevel();
    headerText->SetText(
        core::Localize(isHard ? "PostLevelTransitionHard" : "PostLevelTransitionLevel", levelWon));
    coinIcon->SetSprite(economy::WorldCurrencyIcons::Of().sprite);
    ShowRestaurant();
    ReportTutorialStep(*ftueLevelCompleteAnalyticsData);
}

// By now all of the screen has woken and read the level that was played.
void LevelCompleteUI::Start() {
    CompleteLevel();
    ui::PlayMusic(ui::BGSoundID::LevelCompleteBg, false);
    ui::PlaySound(ui::SFXSoundID::LevelWinGraffeti);
    ui::PlaySound(ui::SFXSoundID::LevelCompleteSnapshot);
    ShowCoins(coinsEarned);
    // Locked before the intro starts; OnIntroEnded is what unlocks it, so the intro has to report
    // its end or the player cannot continue.
    btnContinue->SetState(ui::WidgetState::NOT_INTERACTIVE);
    intro->Play("Snapshot", {this, &LevelCompleteUI::OnIntroEnded});
}

void LevelCompleteUI::ReadPicturesAhead() {
    const unsigned id = Progress::GetCurrentRestaurantId();
    const auto* details = worldmap::WorldMapDataSO::FindRestaurant(id);
    if (!details) return;
    // Its snapshot reveals the restaurant.
    for (const Ref<Sprite>& picture :
         {worldmap::RestaurantIconSelector::GetRestaurantIcon(id), details->SpriteRestaurant}) {
        // Either picture may be null, and Read is handed the object itself, so a null one has to
        // be skipped.
        if (picture) PicturesAhead::Read(*picture);
    }
}

void LevelCompleteUI::ShowRestaurant() {
    const unsigned id = Progress::GetCurrentRestaurantId();
    const auto* details = worldmap::WorldMapDataSO::FindRestaurant(id);
    // For an unknown restaurant both images keep the sprites they already have.
    if (!details) return;
    restaurantIcon->SetSprite(worldmap::RestaurantIconSelector::GetRestaurantIcon(id));
    restaurantBg->SetSprite(details->SpriteRestaurant);
}

void LevelCompleteUI::ShowCoins(int total) {
    // The exchange hands over the old total as the starting value and stores the new one. A first
    // call with 120 counts from 0 to 120, and a later call with 240 counts from 120 to 240. The
    // stored value is the target, not the number on screen, so a call in the middle of a count
    // starts from the earlier target.
    Tween::Count(std::exchange(coinsShown, total), total, kCountSeconds,
                 {this, [this](int coins) { coinText->SetText(Format("+{0}", coins)); }});
}

void LevelCompleteUI::CompleteLevel() {
    // Has to come before PassWonLevel: the world and restaurant stored here are the current ones,
    // read before the player moves on.
    if (Progress::CanUnlockNextRestaurant(true).isAllowed) {
        flow::RestaurantUnlockData::Me().SetData(Progress::GetCurrentWorld(),
                                                 Progress::GetCurrentRestaurant());
    }
    // What the win pays and tells was settled at its verdict; here the player moves on, with the
    // life back.
    PassWonLevel();
}

void LevelCompleteUI::OnIntroEnded() {
    // Done first, because the loop below returns as soon as an entry matches.
    btnContinue->SetState(ui::WidgetState::INTERACTIVE);
    const auto settings =
        persistence::DataController<persistence::RateUsTriggerConditionData>::Data();
    for (const auto& entry : settings->RateUsTriggerData.rateUsLevelData) {
        const bool isHere =
            RestaurantKey(entry.world, entry.restaurant) == LevelDataLoader::Me().GetRestaurantId();
        // Compares with the level that was won, not the current one. The return ends the search,
        // so an entry listed twice still raises the event once.
        if (isHere && entry.level == levelWon) return flow::Raise(*this, rateUsEvent);
    }
}

void LevelCompleteUI::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnContinue) ReportTutorialStep(*ftueTapOnContinueAnalyticsData);
}

}  // namespace corvane::level
