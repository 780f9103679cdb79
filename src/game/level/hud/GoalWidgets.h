#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::level {

struct GoalIcon {
    MainGoalType type = MainGoalType::Coins;
    Ref<Sprite> icon;  ///< left out, the coin of the current world
    std::string captionKey;
    FIELDS(type, Optional(icon), captionKey)
};

/// How each main goal is pictured and put into words.
class GoalIconSO : public Asset {
    ASSET(GoalIconSO, Asset, IconList)

public:
    GoalIcon Of(MainGoalType type) const;

private:
    std::vector<GoalIcon> IconList;
};

/// Shows the main goal: what it asks for or, with `showsResult`, how it went.
class MainGoalUIWidget : public Component {
    COMPONENT(MainGoalUIWidget, Component, goalIconSO, levelScoreData, mainGoalIcon, amountText,
              captionText, goalSuccessIcon, showsResult)

    void Awake() override;

    Ref<GoalIconSO> goalIconSO;
    Ref<LevelScoreDataSO> levelScoreData;
    Ref<Image> mainGoalIcon;
    Ref<Text> amountText;
    Ref<Text> captionText;
    Ref<GameObject> goalSuccessIcon;
    bool showsResult = false;
};

/// Shows one sub-goal in the same way, and hides itself in a level that lacks it.
class SubGoalUIWidget : public Component {
    COMPONENT(SubGoalUIWidget, Component, levelScoreData, subGoalType, Optional(timeText),
              goalSuccessIcon, goalFailureIcon, showsResult)

    void Awake() override;

    Ref<LevelScoreDataSO> levelScoreData;
    SubGoalType subGoalType = SubGoalType::DontLoseCustomer;
    Ref<Text> timeText;
    Ref<GameObject> goalSuccessIcon;
    Ref<GameObject> goalFailureIcon;
    bool showsResult = false;
};

}  // namespace corvane::level
