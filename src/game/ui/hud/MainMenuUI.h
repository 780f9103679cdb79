#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// The HUD over the world map. It is deaf until the map has shown its automatic popups. Features
/// add their icons to its side columns, as `*.in-hud-left.xml` and `*.in-hud-right.xml`.
class MainMenuUI : public UI {
    COMPONENT(MainMenuUI, UI, input, btnPlay, btnUpgrade, feedbackButton, levelLabelText, starIcon,
              infinityIcon, slidingPanels, ftueAnalyticsData, playEvent, upgradeMartEvent)

public:
private:
    void OnEnable() override;
    void Update() override;
    void OnClick(Ref<UIWidget> widget) override;
    void UpdateScreenUI();
    void Slide(bool isIn);
    void Play();
    void OpenUpgradeMart();

    Ref<CanvasGroup> input;
    Ref<UIWidget> btnPlay;
    Ref<UIWidget> btnUpgrade;
    Ref<UIWidget> feedbackButton;
    Ref<Text> levelLabelText;
    Ref<Image> starIcon;
    Ref<GameObject> infinityIcon;
    std::vector<Ref<Animator>> slidingPanels;
    Ref<analytics::FTUEAnalyticsData> ftueAnalyticsData;
    flow::EventName playEvent;
    flow::EventName upgradeMartEvent;
    bool arePanelsIn = true;
};

}  // namespace corvane::ui
