#pragma once

#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/Languages.h"
#include "game/core/ui/UI.h"

namespace corvane::debug {

class DebugPage;
struct DebugCheat;

/// The developer panel: a tab for each `DebugPage` below it, the build's environment, the
/// analytics, frame-rate, language and skin choices, and the cheats that its Apply button runs.
class DebugValues : public ui::UI {
    COMPONENT(DebugValues, UI, tabBar, pages, tab, cheatRow, cheatRows, btnApply, btnQuitGame,
              txtGameVersion, txtAWSEnv, txtFirebaseEnv, txtAzureEnv, playFabID, analyticsToggle,
              fpsToggle, languageLabel, btnLanguagePrev, btnLanguageNext, skinLabel, btnSkinPrev,
              btnSkinNext, skinOptions, applyReport)

public:
    /// The panel that is open, if one is.
    static Ref<DebugValues> Open();

    /// Runs every cheat whose box holds a value it reads, in order, then quits the game if one
    /// of them asked for it.
    void SetValues();

protected:
    void OnInitialize() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

private:
    void BuildTabs();
    void ShowPage(int index);
    void BuildCheatRows();
    void UpdateUI();
    void UpdatePlayFabID();
    void ShowLanguage();
    void ShowSkin();
    void OnAnalyticsChanged(bool isOn);
    void OnFrameRateChanged(bool isOn);

    Ref<GameObject> tabBar;
    Ref<GameObject> pages;
    Template<Toggle> tab;
    Template<> cheatRow;
    Ref<GameObject> cheatRows;
    Ref<ui::UIWidget> btnApply;
    Ref<ui::UIWidget> btnQuitGame;
    Ref<Text> txtGameVersion;
    Ref<Text> txtAWSEnv;
    Ref<Text> txtFirebaseEnv;
    Ref<Text> txtAzureEnv;  ///< the backend's game id and environment
    Ref<Text> playFabID;
    Ref<Toggle> analyticsToggle;
    Ref<Toggle> fpsToggle;
    Ref<Text> languageLabel;
    Ref<ui::UIWidget> btnLanguagePrev;
    Ref<ui::UIWidget> btnLanguageNext;
    Ref<Text> skinLabel;
    Ref<ui::UIWidget> btnSkinPrev;
    Ref<ui::UIWidget> btnSkinNext;
    std::vector<std::string> skinOptions;
    Ref<Text> applyReport;  ///< what the last Apply changed

    std::vector<Ref<DebugPage>> shownPages;
    std::vector<std::pair<const DebugCheat*, Ref<InputField>>> cheatInputs;
    core::Languages setlanguage = core::Languages::None;
    int skinIndex = -1;
};

}  // namespace corvane::debug
