/*
 * Lights the combo meter from signals and drains its timer by polling. An achieved combo lights
 * the steps and pops the bonus coin if that streak earns one; a reset puts the lights out at once
 * and hides the coin a little later. Both handlers set `startCombo`, which tells Update whether to
 * show the time left in the shared score data.
 */
#include "game/level/hud/ComboVisualController.h"

#include "engine/ui/Text.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/combo/ComboManager.h"

namespace corvane::level {

REGISTER(ComboVisualController);

namespace {

constexpr float kBonusLingers = 0.7f;

}  // namespace

void ComboVisualController::OnEnable() {
    Subscribe<ComboAchievedSignal>(
        [this](const ComboAchievedSignal& signal) { StartCombo(signal.streak); });
    Subscribe<ComboResetSignal>(&ComboVisualController::ResetCombo);
}

void ComboVisualController::StartCombo(int streak) {
    const auto combos = ComboManager::Instance();
    // At the highest streak there is no further step to race for, so the timer stays empty: with a
    // maximum of 5, streaks 1 to 4 run it and 5 does not.
    startCombo = streak > 0 && streak < combos->MaxComboStreak();
    Light(streak);
    if (const auto bonus = combos->TryGetComboStreakData(streak)) {
        // A hide still pending from the last reset would otherwise take the new coin away early.
        hiding.Stop();
        bonusText->SetText(Format("+{0}", bonus->coins));
        comboCoinWidget->SetActive(false);  // so that it pops anew
        comboCoinWidget->SetActive(true);
    }
}

void ComboVisualController::ResetCombo() {
    startCombo = false;
    Light(0);
    hiding = After(kBonusLingers, {this, [this] { comboCoinWidget->SetActive(false); }});
}

void ComboVisualController::Light(int count) {
    for (int i = 0; i < comboMeterObjects->ChildCount(); ++i) {
        comboMeterObjects->Child(i)->Child(0)->SetActive(i < count);
    }
}

void ComboVisualController::Update() {
    comboTimer->SetFillAmount(startCombo ? levelScoreDataSO->comboStreakTimeLeft /
                                               ComboManager::Instance()->StreakTime()
                                         : 0);
}

}  // namespace corvane::level
