/*
 * Connects the settings controls to where their values are stored, and follows a login begun here
 * to its end. The switches are bound once, while texts and signal subscriptions are set up on
 * enabling. When account data arrives, a failure shows a popup; a success hides this screen and
 * reloads the first scene, after which OnReloaded ends the login. Taps on the listed options are
 * reported to analytics, as are tab changes and the choice on personalised ads.
 */
#include "game/ui/settings/SettingsScreenUI.h"
#include "game/ui/public/IAccountLogin.h"

#include "engine/host/Clipboard.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/records/PopupDataInfo.h"
#include "game/persistence/records/Settings.h"
#include "game/ui/popups/GenericPopupHandler.h"
#include "game/ui/privacy/Policies.h"
#include "game/ui/public/PlayerAge.h"
#include "game/ui/public/SettingsSignals.h"
#include "game/ui/public/SwitchBindings.h"
#include "game/ui/settings/TrashPopupUIController.h"
#include "game/ui/sound/SoundChannelManager.h"
#include "platform/cloud/Cloud.h"

namespace corvane::ui {

// Raised on the scene loader once a reload has finished, whether or not it succeeded.
const flow::Event kAgeGateEvent{"ShowAgeGate"};

using analytics::ZAVEventsManager;
using persistence::settingsRecord;

REGISTER(SettingsScreenUI);

namespace {

constexpr char kNotificationKey[] = "NotificationStatus";
constexpr char kReloadScene[] = "01_PreLandingScene";

void ReportOption(const std::string& option) {
    ZAVEventsManager::TrackEvent("settings_optionSelect", {{"selection_id", option}});
}

// A free function, because it runs after the reload, when no screen instance can be counted on.
// The login flag is cleared on failure too, but only a real load announces success.
void OnReloaded(bool isLoaded) {
    SettingsScreenUI::isLoginProgressOnGoing = false;
    if (isLoaded) Fire<flow::LoginSuccessFromSettings>();
    // The settings went with the old scene: the loading, done, speaks for no state.
    if (const auto loading = flow::LoadSceneManager::Instance())
        flow::Raise(*loading, kAgeGateEvent);
}

}  // namespace

bool SettingsScreenUI::CanShowSaveProgressButton() {
    const auto login = DependencyResolver::Resolve<ui::IAccountLogin>();
    // A player who already has an account sees the button even as a child; without one, the player
    // must not be a child and login must be enabled.
    return login && (login->HasAccount() || (!IsChild() && login->IsLoginEnabled()));
}

void SettingsScreenUI::OnInitialize() {
    BindSwitches();
    consentPopup->clicked.Add(this, &SettingsScreenUI::OnConsentAnswered);
    tabs->onSelected.Add([](int tab) { ReportOption(tab == 0 ? "PrefernceBtn" : "PrivacyBtn"); });
}

void SettingsScreenUI::BindSwitches() {
    BindMusicSwitch(*musicToggleWidget);
    BindSoundSwitch(*soundToggleWidget);
    BindHapticsSwitch(*hapticsToggleWidget);
    BindSwitch(*adToggleWidget, SoundChannelManager::Instance()->IsAdON, [](bool isOn) {
        SoundChannelManager::Instance()->IsAdON = isOn;
        SoundChannelManager::Instance()->SaveSoundSettings();
    });
    // Stored as text; a missing entry counts as "true", so notifications start switched on.
    BindSwitch(*bellToggleWidget, Preferences::GetString(kNotificationKey, "true") == "true",
               [](bool isOn) {
                   Preferences::SetString(kNotificationKey, isOn ? "true" : "false");
                   Fire(NotificationStatusChangedSignal{isOn});
               });
    BindSwitch(*personalisedAdsToggleWidget, !IsUnderAgeForAds(),
               {this, &SettingsScreenUI::OnPersonalisedAdsSwitched});
    // A child sees the switch but cannot move it.
    personalisedAdsToggleWidget->SetInteractable(!IsChild());
}

void SettingsScreenUI::OnEnable() {
    saveGamePanel->SetActive(CanShowSaveProgressButton());
    ShowTexts();
    Subscribe<core::OnLanguageChanged>(&SettingsScreenUI::ShowTexts);
    // The popup stores the gesture before it signals, so ShowTexts reads the new one. The report
    // goes out even if the same gesture was picked again.
    Subscribe<TrashGesturePickedSignal>([this](const TrashGesturePickedSignal& pick) {
        ShowTexts();
        ReportOption(pick.isTripleTap ? "TrippleTapToTrash" : "DoubleTapToTrash");
    });
    Subscribe<backend::FetchPlayFabDataFromSettings>([this] { dataSyncLoader->SetActive(true); });
    Subscribe(&SettingsScreenUI::OnAccountDataFetched);
}

void SettingsScreenUI::ShowTexts() {
    // The number shown is one below the enum's value: a value of 3 reads as 2.
    trashInputTxt->SetText(ToString(static_cast<int>(inputMapDataSO->TrashInput()) - 1));
    // With no player id there is nothing to copy, so the button is hidden.
    btnCopyPlayfabID->SetActive(!platform::Cloud::PlayerId().empty());
    btnCopyPlayfabID->SetText(Format(
        "{0} {1} <color=#237a17><u>({2})</u></color>", core::Localize("WorldMapLifeSettingsUserID"),
        platform::Cloud::PlayerId(), core::Localize("WorldMapLifeSettingsUserIDCopy")));
}

void SettingsScreenUI::OnClick(Ref<UIWidget> widget) {
    if (widget == btnLanguage) {
        languagePanel->Open();
        ReportOption("LanguageBtn");
    } else if (widget == btnDataPrivacy) {
        dataPrivacyPanel->Open();
        ReportOption("DataPrivacyBtn");
    } else if (widget == btnPrivacyPolicy) {
        OpenPrivacyPolicy(*this);
        ReportOption("PrivacyPolicy");
    } else if (widget == btnTermsOfService) {
        OpenTermsOfService(*this);
        ReportOption("ToS");
    } else if (widget == btnCopyPlayfabID) {
        Clipboard::SetText(platform::Cloud::PlayerId());
        TooltipHandler::Show(widget, true);
    } else if (const auto reported = std::ranges::find(options, widget, &ReportedOption::button);
               reported != options.end()) {
        // Reached only by buttons not handled above, which already send their own report. What
        // these buttons open is not decided here.
        ReportOption(reported->option);
    }
}

void SettingsScreenUI::OnPersonalisedAdsSwitched(bool isOn) {
    SetPersonalisedAds(isOn);
    ZAVEventsManager::TrackEvent("personalized_ad",
                                 {{"personalization_choice", isOn ? "Enabled" : "Disabled"}});
    // The setting is already stored as on when the question appears; declining turns it off again.
    if (isOn) consentPopup->Open();
}

void SettingsScreenUI::OnConsentAnswered(Ref<UIWidget> answer) {
    // Only these two buttons count as an answer; any other leaves the setting as it stands.
    if (answer == acceptConsent || answer == declineConsent)
        SetPersonalisedAds(answer == acceptConsent);
}

void SettingsScreenUI::SetPersonalisedAds(bool isOn) {
    // Moved without notice, or declining would run the switch's handler again and report a second
    // choice.
    personalisedAdsToggleWidget->SetIsOnWithoutNotify(isOn);
    settingsRecord->personalisedAdsStatus = isOn;
    settingsRecord.Save();
}

void SettingsScreenUI::OnAccountDataFetched(const backend::DataFetchCompleteFromSettings& result) {
    dataSyncLoader->SetActive(false);
    if (!result.isSuccess) {
        // On success the flag stays set through the reload and is cleared in OnReloaded.
        isLoginProgressOnGoing = false;
        return GenericPopupHandler::Me().Show({"SettingsSyncFailedTitle", "SettingsSyncFailed"});
    }
    Fire<backend::ResetUpgradeTimerSignal>();
    // Login is optional: without it this step is skipped and the reload still goes ahead.
    if (const auto login = DependencyResolver::Resolve<ui::IAccountLogin>())
        login->ReadyToStartMainGame();
    SetActive(false);
    flow::LoadSceneManager::Instance()->LoadScene(kReloadScene, &OnReloaded);
}

}  // namespace corvane::ui
