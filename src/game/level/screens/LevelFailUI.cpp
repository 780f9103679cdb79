/*
 * Shows the number of the lost level, with all boosters switched off, and offers a replay that
 * costs a life. Only a replay that really starts is reported.
 */
#include "game/level/screens/LevelFailUI.h"

#include "engine/ui/Text.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/screens/LevelActions.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

REGISTER(LevelFailUI);

void LevelFailUI::OnInitialize() {
    Fire<DeactivateAllBoosterSignal>();
    txtHeader->SetText(core::Localize("PostLevelTransitionLost", LevelProgressManager::GetLevel()));
    ui::PlayMusic(ui::BGSoundID::LevelFailBg, false);
}

void LevelFailUI::OnClick(Ref<ui::UIWidget> widget) {
    // The order of the tests matters: a life is asked for only when the replay button was tapped.
    // If none can be spent, the retry signal does not fire and nothing is tracked.
    if (widget != btnReplay || !StartLevelForALife(*this, [] { Fire<OnRetryLevelSignal>(); }))
        return;
    const auto& lives = economy::LifeSystem::Me();
    // Read after the start has taken its life, so a player who had 3 reports 2. Infinite lives are
    // reported as -1.
    const int remaining = lives.IsInfiniteActive() ? -1 : static_cast<int>(lives.Balance());
    analytics::ZAVEventsManager::TrackEvent(
        "level_retry",
        {{"level_id", LevelProgressManager::GetLevel()}, {"lives_remaining", remaining}});
}

}  // namespace corvane::level
