#include "game/level/screens/LevelFailUI.h"

#include "engine/ui/Text.h"
#include "game/analytics/ZAVEventsManager.h"
#include "game/economy/lives/LifeSystem.h"
#include "game/level/LevelSignals.h"
#include "game/level/boosters/BoosterSignals.h"
#include "game/level/progress/LevelProgressManager.h"
#include "game/level/screens/LevelActions.h"
#include "game/ui/localization/Localize.h"
#include "game/ui/sound/SoundSignals.h"
#include "game/ui/widgets/UIWidget.h"

namespace corvane::level {

REGISTER(LevelFailUI);

void LevelFailUI::OnInitialize() {
    Fire<DeactivateAllBoosterSignal>();
    txtHeader->SetText(ui::Localize("PostLevelTransitionLost", LevelProgressManager::GetLevel()));
    ui::PlayMusic(ui::BGSoundID::LevelFailBg, false);
}

void LevelFailUI::OnClick(Ref<ui::UIWidget> widget) {
    if (widget != btnReplay || !StartLevelForALife([] { Fire<OnRetryLevelSignal>(); })) return;
    const auto& lives = economy::LifeSystem::Me();
    const int remaining = lives.IsInfiniteActive() ? -1 : static_cast<int>(lives.Balance());
    analytics::ZAVEventsManager::TrackEvent(
        "level_retry",
        {{"level_id", LevelProgressManager::GetLevel()}, {"lives_remaining", remaining}});
}

}  // namespace corvane::level
