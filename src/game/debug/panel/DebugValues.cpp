/*
 * Builds the developer panel's tabs and cheat rows, shows the build's and the player's settings,
 * and applies what is chosen. OnInitialize makes the cheat rows and sets the controls, Start makes
 * the tabs, and OnEnable refreshes the texts each time the panel shows. The toggles and the skin
 * arrows act at once, while a chosen language and the cheat boxes wait in `setlanguage` and
 * `cheatInputs` until SetValues runs.
 */
#include "game/debug/panel/DebugValues.h"

#include <algorithm>

#include "engine/support/Boundary.h"
#include "engine/support/Log.h"
#include "engine/support/Preferences.h"
#include "engine/support/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/backend/public/ApiCatalog.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/debug/panel/DebugPage.h"
#include "game/debug/panel/FrameRateDisplay.h"
#include "game/debug/public/DebugAccess.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/records/PlayerProfile.h"
#include "platform/device/Device.h"

namespace corvane::debug {

REGISTER(DebugPage);
REGISTER(DebugValues);

namespace {

constexpr char kTag[] = "Debug";
constexpr char kAnalyticsKey[] = "IsAnalyticsEnabled";

// Set by OnEnable and emptied by OnDisable, so it follows what shows and not what merely exists.
Ref<DebugValues> openPanel;

/// The analytics preference, with a missing one counting as on.
bool IsAnalyticsEnabled() { return engine::Preferences::GetInt(kAnalyticsKey, 1) == 1; }

// None is left out because SetValues takes it to mean that no language was chosen.
std::vector<core::Languages> ChoosableLanguages() {
    std::vector<core::Languages> languages;
    for (const core::Languages language : EnumValues<core::Languages>()) {
        if (language != core::Languages::None) languages.push_back(language);
    }
    return languages;
}

}  // namespace

Ref<DebugValues> DebugValues::Open() { return openPanel; }

void DebugValues::OnInitialize() {
    // However it was made to show, a release build has no panel.
    if (kIsReleaseBuild) {
        Log::Info(kTag, "The developer tools are closed to this build, environment and player");
        Object()->SetActive(false);
        return Destroy(Object());
    }
    BuildCheatRows();
    // Set without a notice, since this shows the stored preference and is no change to write back.
    analyticsToggle->SetIsOnWithoutNotify(IsAnalyticsEnabled());
    analyticsToggle->onValueChanged.Add(this, &DebugValues::OnAnalyticsChanged);
    fpsToggle->SetIsOnWithoutNotify(FrameRateDisplay::IsShown());
    fpsToggle->onValueChanged.Add(this, &DebugValues::OnFrameRateChanged);
    setlanguage = core::LocalizationManager::CurrentLanguage();
    const std::string& skin = persistence::profileRecord->avatarData.SelectedSkin;
    const auto at = std::ranges::find(skinOptions, skin);
    // -1 marks a selected skin that is not among the options; ShowSkin then shows the name from
    // the profile.
    skinIndex = at == skinOptions.end() ? -1 : static_cast<int>(at - skinOptions.begin());
}

// Pages attached from other folders wake after the panel itself, so the tabs wait for them.
void DebugValues::Start() { BuildTabs(); }

void DebugValues::OnEnable() {
    openPanel = RefTo<DebugValues>(this);
    applyReport->SetText("Fill in what to change, then Apply. An empty box changes nothing.");
    // Only cheats with a `shows` have their boxes refilled here, with the value in force now.
    for (const auto& [cheat, input] : cheatInputs) {
        if (cheat->steps.shows) input->SetText(cheat->steps.shows());
    }
    UpdateUI();
    ShowLanguage();
    ShowSkin();
}

void DebugValues::OnDisable() {
    // Another panel may have taken the place since, and its reference must stay.
    if (openPanel.Get() == this) openPanel = {};
}

void DebugValues::BuildTabs() {
    shownPages = pages->GetComponentsInChildren<DebugPage>(true);
    // Stable, so that pages of equal order keep the sequence in which they were found.
    std::ranges::stable_sort(shownPages,
                             [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const Ref<DebugPage>& page : shownPages) {
        const Ref<Toggle> toggle = tab.Instantiate(tabBar);
        toggle->Object()->SetName("tab" + page->Object()->Name());
        toggle->Object()->Find("face/label")->GetComponent<Text>()->SetText(page->title);
        // The index comes from the element's address, so `page` must stay a reference into
        // `shownPages`, and the vector must keep its order once the tabs are built.
        const int index = static_cast<int>(&page - shownPages.data());
        toggle->onValueChanged.Add(this, [this, index](bool isOn) {
            if (isOn) ShowPage(index);
        });
    }
    if (shownPages.empty()) return;
    tabBar->GetComponent<ToggleGroup>()->Select(0);
    // Called outright, so that the first page shows even if selecting the tab raises no change.
    ShowPage(0);
}

void DebugValues::ShowPage(int index) {
    for (int i = 0; i < static_cast<int>(shownPages.size()); ++i) {
        shownPages[i]->Object()->SetActive(i == index);
    }
}

void DebugValues::BuildCheatRows() {
    for (const DebugCheat* cheat : DebugCheat::All()) {
        const Ref<GameObject> row = cheatRow.Instantiate(cheatRows);
        row->Find("label")->GetComponent<Text>()->SetText(cheat->steps.label);
        const Ref<InputField> input = row->GetComponentInChildren<InputField>();
        // The box is named by the cheat's order: order 30 gives "cheat30".
        input->Object()->SetName(Format("cheat{0}", cheat->steps.order));
        // The pointer is kept for as long as the panel lives, so the cheat must stay registered at
        // least that long.
        cheatInputs.emplace_back(cheat, input);
    }
}

void DebugValues::SetValues() {
    if (kIsReleaseBuild) return;
    Log::Info(kTag, "Debug values set ");
    bool needsRestart = false;
    std::vector<std::string> applied;
    for (const auto& [cheat, input] : cheatInputs) {
        // A box that still shows what is in force asks for no change.
        if (cheat->steps.shows && input->GetText() == cheat->steps.shows()) continue;
        const std::optional<CheatInput> value =
            DebugCheat::Read(input->GetText(), cheat->steps.kind);
        // An empty box or a text such as "12x" yields no value. The cheat is then skipped, and its
        // box is emptied only if the cheat asks for that.
        if (!value) {
            if (cheat->steps.clearsUnread) input->SetText("");
            continue;
        }
        // A cheat's saves land together, so that a kill halfway leaves none of them half made.
        Guard(cheat->steps.label, [&] {
            // `|=` keeps a restart that an earlier cheat asked for and still calls `run` every
            // time; a short-circuiting `||` would skip the cheats after the first such request.
            economy::Run({.name = "debug_cheat",
                          .Execute = [&] { needsRestart |= cheat->steps.run(*value); }});
        });
        applied.emplace_back(cheat->steps.label);
        if (!cheat->steps.keepsInput) input->SetText("");
    }
    // The arrows only store a choice; the language changes here, and only if it differs from the
    // one in use.
    if (setlanguage != core::Languages::None &&
        setlanguage != core::LocalizationManager::CurrentLanguage()) {
        core::LocalizationManager::ChangeLanguage(setlanguage);
        applied.push_back("Language " + EnumName(setlanguage));
    }
    applyReport->SetText(applied.empty() ? std::string("Nothing to apply: no box holds a change")
                                         : "Applied: " + Join(applied, ", "));
    // The quit is asked for last, after every box and the language have had their turn.
    if (needsRestart) Frame::RequestQuit();
}

void DebugValues::UpdateUI() {
    txtGameVersion->SetText(platform::Device::kAppVersion);
    const Ref<persistence::AWSConfig> config = persistence::AWSConfig::GetInstance();
    txtAWSEnv->SetText(config ? EnumName(config->DeploymentEnvironment) : "");
    txtFirebaseEnv->SetText(engine::Settings::Get("Cloud_TitleId", "ZIVODUV"));
    txtAzureEnv->SetText(backend::BackendEnvironment());
    UpdatePlayFabID();
}

void DebugValues::UpdatePlayFabID() {
    const std::string& id = backend::LoggedInPlayer().CurrentPlayerId;
    Log::Info(kTag, "PlayFab ID: " + id);
    playFabID->SetText(id.empty() ? "-" : id);
}

// Shows the choice, which may not be in force before Apply.
void DebugValues::ShowLanguage() { languageLabel->SetText(EnumName(setlanguage)); }

void DebugValues::ShowSkin() {
    skinLabel->SetText(skinIndex < 0 ? persistence::profileRecord->avatarData.SelectedSkin
                                     : skinOptions[skinIndex]);
}

void DebugValues::OnAnalyticsChanged(bool isOn) {
    engine::Preferences::SetInt(kAnalyticsKey, isOn ? 1 : 0);
}

void DebugValues::OnFrameRateChanged(bool isOn) { FrameRateDisplay::Show(isOn); }

void DebugValues::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnApply) return SetValues();
    if (widget == btnQuitGame) return Frame::RequestQuit();
    if (widget == btnLanguagePrev || widget == btnLanguageNext) {
        const std::vector<core::Languages> languages = ChoosableLanguages();
        const auto at = std::ranges::find(languages, setlanguage);
        const int count = static_cast<int>(languages.size());
        // A language that is not in the list, such as None, counts as the first one.
        int index = at == languages.end() ? 0 : static_cast<int>(at - languages.begin());
        // Going back adds `count - 1` because `%` keeps the sign of a negative left side. With 5
        // languages, back from index 0 is (0 + 4) % 5 = 4, the last.
        index = (index + (widget == btnLanguageNext ? 1 : count - 1)) % count;
        setlanguage = languages[index];
        Log::Info(kTag, "Language chosen: " + EnumName(setlanguage));
        return ShowLanguage();
    }
    if ((widget == btnSkinPrev || widget == btnSkinNext) && !skinOptions.empty()) {
        const int count = static_cast<int>(skinOptions.size());
        // An unlisted skin, -1, is raised to 0 before the step, which keeps the sum from going
        // negative: with 4 skins, back gives (0 + 3) % 4 = 3.
        skinIndex = (std::max(skinIndex, 0) + (widget == btnSkinNext ? 1 : count - 1)) % count;
        persistence::profileRecord->avatarData.SelectedSkin = skinOptions[skinIndex];
        persistence::profileRecord.Save();
        // Fired after the record has changed, so that a listener reading the profile finds the new
        // skin.
        Fire(profile::SkinChangedSignal{});
        return ShowSkin();
    }
}

}  // namespace corvane::debug
