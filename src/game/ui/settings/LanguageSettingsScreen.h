#pragma once

#include "game/core/localization/Languages.h"
#include "game/core/ui/UIWidget.h"
#include "game/ui/settings/InPlacePanel.h"

namespace corvane::ui {

/// One language's button, marked while that language is in force.
class LanguageButtonsView : public UIWidget {
    COMPONENT(LanguageButtonsView, UIWidget, languageKey, label, mark)

public:
    void SetView(core::Languages value);

private:
    void OnEnable() override;
    void OnClicked() override;
    void ShowMark();

    std::string languageKey = "WorldMapLifeSettingsPreferenceTabLoginFailedSelectLanguage{0}";
    Ref<Text> label;
    Ref<GameObject> mark;
    core::Languages language = core::Languages::None;
};

/// Lists the languages; it stays open while the player tries them.
class LanguageSettingsScreen : public InPlacePanel {
    COMPONENT(LanguageSettingsScreen, InPlacePanel, languageButtonView, languages)

    void OnInitialize() override;
    void OnClick(Ref<UIWidget> widget) override;

    Template<LanguageButtonsView> languageButtonView;
    Ref<GameObject> languages;
};

}  // namespace corvane::ui
