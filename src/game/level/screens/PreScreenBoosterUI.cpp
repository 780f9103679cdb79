/*
 * Sets up the screen shown before a level and handles its start, upgrade and back buttons. A start
 * depends on a life being available, and the superfan choice and the tutorial report both hang on
 * it. Going back switches all boosters off before the screen closes.
 */
#include "game/level/screens/PreScreenBoosterUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/boosters/screens/SuperfanPreboosterUI.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/screens/LevelActions.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"

namespace corvane::level {

REGISTER(PreScreenBoosterUI);

namespace {

void ReportClick(const std::string& button) {
    Fire(analytics::ButtonClickValues{{button, "match_play_screen"}, {}});
}

}  // namespace

void PreScreenBoosterUI::OnInitialize() {
    const char* key = LevelDataLoader::Me().IsHardLevel() ? "HardLevelIndicator" : "PreLevelTitle";
    title->SetText(core::Localize(key, LevelProgressManager::GetLevel()));
    restaurantIcon->SetSprite(worldmap::RestaurantIconSelector::GetCurrentRestaurantIcon());
    // Hidden when the upgrade event is not a known one, so the button is offered only where its
    // event can be raised.
    btnUpgrade->SetActive(flow::IsKnownEvent(upgradeMartEvent));
}

void PreScreenBoosterUI::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnStart) {
        // Reported for the tap itself, even if no life is left and the level does not start.
        ReportClick("Play");
        // The superfan is activated by the callback, so it is not used up on a tap that only opens
        // the lives screen; the tutorial step is left out then too.
        if (StartLevelForALife(*this, {superfanPreboosterUI.Get(),
                                       &SuperfanPreboosterUI::ActivateSuperfanOnStart})) {
            ReportTutorialStep(*ftueAnalyticsData);
        }
    } else if (widget == btnUpgrade) {
        ReportClick("upgrade_booster");
        // Boosters are left as they are here, unlike on the way back.
        flow::Raise(*this, upgradeMartEvent);
    } else if (widget == backButton) {
        Fire<DeactivateAllBoosterSignal>();
        flow::Close(*this);
    }
}

}  // namespace corvane::level
