/*
 * Cleans, checks and stores the player's name. Each edit runs Validate, which only updates the
 * tooltip; the field itself is rewritten with the cleaned name when editing ends. Submitting from
 * the keyboard clicks btnAccept, so both ways of saving pass the same check in OnClick.
 */
#include "game/ui/settings/PlayerNameSettingsScreen.h"

#include "engine/support/Preferences.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/profile/NameRules.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::ui {

using persistence::profileRecord;

REGISTER(PlayerNameSettingsScreen);

void PlayerNameSettingsScreen::OnInitialize() {
    inputField->SetText(profileRecord->playerName);
    // Without a stored name there is no back button, so the player cannot leave unnamed.
    backButton->SetActive(!profileRecord->playerName.empty());
    inputField->onValueChanged.Add(this, [this] { Validate(); });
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
        // Each pattern works on what the one before it left, so their order can matter.
        name = profile::BatchRegexValidator(asset).Replace(name, "");
    }
    return name;
}

bool PlayerNameSettingsScreen::Validate() {
    const std::string name = CleanName();
    const bool isValid =
        profile::PassesNamePattern(name) && profile::PlayerProfanityFilter().IsValidName(name);
    // Save stays tappable while the name will not do, so that a tap can say why.
    btnAccept->tooltipSetup.Text = isValid ? "" : name.empty() ? "@NameField1" : "@NameField2";
    // A warning left from an earlier tap goes as soon as the name will do.
    if (isValid) TooltipHandler::Show(btnAccept, false);
    return isValid;
}

void PlayerNameSettingsScreen::OnClick(Ref<UIWidget> widget) {
    if (widget != btnAccept) return;
    // Checked again here, because the button can be tapped with a bad name.
    if (!Validate()) return TooltipHandler::Show(btnAccept, true);
    // The cleaned name is stored, not the raw text, which may still hold dropped characters.
    profileRecord->playerName = CleanName();
    profileRecord->isPlayerNameValid = true;
    profileRecord.Save();
    Preferences::SetString("PlayerName", profileRecord->playerName);
    // Sent after saving, so listeners that read the profile find the new name.
    Fire<profile::PlayerNameChangedSignal>();
    flow::Close(*this);
}

}  // namespace corvane::ui
