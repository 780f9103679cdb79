/*
 * Fills the goal widgets once, in Awake, either with what the coming level asks for or with how
 * the played one went. `showsResult` chooses between the two: requirements come from the level
 * data loader, results from the score data and the goal manager. Later changes to those sources do
 * not reach a widget that is already awake.
 */
#include "game/level/hud/GoalWidgets.h"

#include <algorithm>

#include "game/core/localization/Localize.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::level {

REGISTER(GoalIconSO);
REGISTER(MainGoalUIWidget);
REGISTER(SubGoalUIWidget);

GoalIcon GoalIconSO::Of(MainGoalType type) const {
    const auto found = std::ranges::find(IconList, type, &GoalIcon::type);
    // A type without an entry gets an empty look, so it still ends up with the world's coin as its
    // icon, but with an empty caption key.
    GoalIcon look = found == IconList.end() ? GoalIcon{} : *found;
    if (!look.icon) look.icon = economy::WorldCurrencyIcons::Of().sprite;
    return look;
}

void MainGoalUIWidget::Awake() {
    const auto& result = levelScoreData->levelMainGoalResultData;
    const bool hasResult = showsResult && result;
    auto& loader = LevelDataLoader::Me();
    const GoalIcon look =
        goalIconSO->Of(hasResult ? result->mainGoalType : loader.GetMainGoalType());
    mainGoalIcon->SetSprite(look.icon);
    captionText->SetKey(look.captionKey);
    // With a score of 30 and a target of 50 this reads "30/50" as a result, and otherwise just the
    // amount asked for.
    amountText->SetText(hasResult ? Format("{0}/{1}", result->score, result->target)
                                  : ToString(loader.GetMainGoalAmount()));
    goalSuccessIcon->SetActive(hasResult && result->IsReached());
}

// A result comes from the goals that were played: a win has moved the level data on already.
void SubGoalUIWidget::Awake() {
    const auto goals = showsResult ? LevelGoalManager::Instance() : nullptr;
    const auto result = goals ? goals->TryGetSubGoalResultData(subGoalType) : std::nullopt;
    auto& loader = LevelDataLoader::Me();
    goalSuccessIcon->SetActive(result && result->isSuccess);
    goalFailureIcon->SetActive(result && !result->isSuccess);
    if (timeText) {
        // Both times lose their fraction, so 45.9 seconds of 60 read "45/60".
        timeText->SetText(goals ? Format("{0}/{1}", TruncateToInt(levelScoreData->timePassed),
                                         TruncateToInt(levelScoreData->totalTime))
                                : core::Localize("GoalSeconds", loader.GetTgCount()));
    }
    SetActive(goals ? result.has_value() : loader.GetData().HasSubGoal(subGoalType));
}

}  // namespace corvane::level
