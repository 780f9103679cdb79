#include "game/ui/settings/PlayerNameSettingsScreen.h"

#include "engine/support/Preferences.h"
#include "game/flow/public/StateEvent.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/profile/public/NameRules.h"
#include "game/profile/public/ProfileSignals.h"
#include "game/ui/public/UIWidget.h"

namespace corvane::ui {

using persistence::profileRecord;

REGISTER(PlayerNameSettingsScreen);

void PlayerNameSettingsScreen::OnInitialize() {
    inputField->SetText(profileRecord->playerName);
    btnAccept->SetState(WidgetState::DISABLED);
    backButton->SetActive(!profileRecord->playerName.empty());
    inputField->onValueChanged.Add(this, &PlayerNameSettingsScreen::Validate);
    inputField->onEndEdit.Add(this, [this] {
        inputField->SetText(CleanName());
        Validate();
    });
    inputField->onSubmit.Add(this, [this] { btnAccept->Click(); });
}

void PlayerNameSettingsScreen::Start() { inputField->Focus(); }

std::string PlayerNameSettingsScreen::CleanName() const {
    std::string name = inputField->GetText();
    for (const std::string& asset : validatorTextAssets) {
        name = profile::BatchRegexValidator(asset).Replace(name, "");
    }
    return name;
}

void PlayerNameSettingsScreen::Validate() {
    const std::string name = CleanName();
    const bool isValid =
        profile::PassesNamePattern(name) && profile::PlayerProfanityFilter().IsValidName(name);
    btnAccept->SetState(isValid ? WidgetState::INTERACTIVE : WidgetState::DISABLED);
}

void PlayerNameSettingsScreen::OnClick(Ref<UIWidget> widget) {
    if (widget != btnAccept) return;
    profileRecord->playerName = CleanName();
    profileRecord->isPlayerNameValid = true;
    profileRecord.Save();
    Preferences::SetString("PlayerName", profileRecord->playerName);
    Fire<profile::PlayerNameChangedSignal>();
    flow::Pop();
}

}  // namespace corvane::ui
