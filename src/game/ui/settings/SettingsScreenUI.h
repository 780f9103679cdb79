/*
 * Declares the settings screen, its controls and the state of a login begun from it. That state is
 * static because the screen does not last through the scene reload that ends a successful login.
 * The panels live inside the screen and are opened in place, and the consent popup's answer comes
 * back through its clicked event.
 */
#pragma once

#include "engine/ui/Toggle.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/input/InputMapDataSO.h"
#include "game/ui/settings/InPlacePanel.h"

namespace corvane::ui {

/// The preferences and privacy tabs. Each setting is stored at once, where its owner keeps it.
class SettingsScreenUI : public UI {
    COMPONENT(SettingsScreenUI, UI, tabs, musicToggleWidget, soundToggleWidget, hapticsToggleWidget,
              bellToggleWidget, adToggleWidget, personalisedAdsToggleWidget, inputMapDataSO,
              trashInputTxt, btnCopyPlayfabID, saveGamePanel, dataSyncLoader, languagePanel,
              dataPrivacyPanel, consentPopup, acceptConsent, declineConsent, btnLanguage,
              btnDataPrivacy, btnPrivacyPolicy, btnTermsOfService, options)

public:
    // Static, so it can be asked without an open settings screen.
    static bool CanShowSaveProgressButton();

    /// Set by a login that starts here; cleared when it has ended.
    static inline bool isLoginProgressOnGoing = false;

private:
    /// A button whose tap analytics reports as a settings option.
    struct ReportedOption {
        Ref<UIWidget> button;
        std::string option;
        FIELDS(button, option)
    };

    void OnInitialize() override;
    void OnEnable() override;
    void OnClick(Ref<UIWidget> widget) override;
    void BindSwitches();
    void ShowTexts();
    void OnPersonalisedAdsSwitched(bool isOn);
    void OnConsentAnswered(Ref<UIWidget> answer);
    // Sets switch and saved record together, so that the two cannot disagree after a consent
    // answer.
    void SetPersonalisedAds(bool isOn);
    void OnAccountDataFetched(const backend::DataFetchCompleteFromSettings& result);

    Ref<ToggleGroup> tabs;
    Ref<Toggle> musicToggleWidget;
    Ref<Toggle> soundToggleWidget;
    Ref<Toggle> hapticsToggleWidget;
    Ref<Toggle> bellToggleWidget;
    Ref<Toggle> adToggleWidget;
    Ref<Toggle> personalisedAdsToggleWidget;
    // Holds the trash gesture; this screen only reads it, to show the number of taps.
    Ref<core::InputMapDataSO> inputMapDataSO;
    Ref<Text> trashInputTxt;
    Ref<UIWidget> btnCopyPlayfabID;
    Ref<GameObject> saveGamePanel;
    Ref<GameObject> dataSyncLoader;
    Ref<InPlacePanel> languagePanel;
    Ref<InPlacePanel> dataPrivacyPanel;
    Ref<InPlacePanel> consentPopup;
    // This and declineConsent are matched against the widget that consentPopup reports as clicked.
    Ref<UIWidget> acceptConsent;
    Ref<UIWidget> declineConsent;
    Ref<UIWidget> btnLanguage;
    Ref<UIWidget> btnDataPrivacy;
    Ref<UIWidget> btnPrivacyPolicy;
    Ref<UIWidget> btnTermsOfService;
    // Searched only after the buttons that OnClick handles by name.
    std::vector<ReportedOption> options;
};

}  // namespace corvane::ui
