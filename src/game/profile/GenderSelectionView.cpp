/*
 * Lets a new player pick an avatar and a name, and holds a flow state that settles both without a
 * screen. The name field cleans what is typed and fires a signal with the result and whether it is
 * acceptable; the screen keeps the latest one, and its accept button then saves or explains. Both
 * routes end in the same profile save, which also announces the name. The screen subscribes on
 * enable and the field first reports on start, so the button has its state before anything is
 * typed.
 */
#include "game/profile/GenderSelectionView.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/persistence/profile/NameRules.h"

namespace corvane::profile {

using persistence::AvatarGender;
using persistence::profileRecord;

namespace {

constexpr char kEnterNameKey[] = "NameField1";
constexpr char kEnterValidNameKey[] = "NameField2";
constexpr char kAvatarStep[] = "101_avatar";

std::string NameOrDefault() {
    return profileRecord->playerName.empty() ? GetDefaultPlayerName() : profileRecord->playerName;
}

void SaveProfile(std::string name, AvatarGender gender) {
    profileRecord->playerName = std::move(name);
    profileRecord->avatarData.avatarGender = gender;
    profileRecord.Save();
    Fire<PlayerNameChangedSignal>();
}

void ShowChoice(Ref<ui::UIWidget> choice, bool isChosen) {
    choice->GetComponentInChildren<Animator>()->Play(isChosen ? "Select" : "Deselect");
    choice->GetComponentInChildren<Skeleton>()->SetAnimation(0, isChosen ? "Happy" : "Idle", true);
}

}  // namespace

REGISTER(PlayerNameView);
REGISTER(GenderSelectionView);

void PlayerNameView::Start() {
    inputField->SetText(NameOrDefault());
    inputField->onValueChanged.Add(this, &PlayerNameView::Report);
    // While typing, only the reported name is cleaned; the field itself is rewritten once editing
    // ends, so text does not change under the player's fingers.
    inputField->onEndEdit.Add(this, [this] { inputField->SetText(CleanName()); });
    Report();
}

std::string PlayerNameView::CleanName() const {
    std::string name = inputField->GetText();
    // The validators run in order, each on what the one before it left.
    for (const std::string& asset : validationOptions)
        name = BatchRegexValidator(asset).Replace(name, "");
    return name;
}

void PlayerNameView::Report() {
    const std::string name = CleanName();
    // The key tells why a name fails: nothing left after cleaning, or something left that the
    // rules refuse.
    Fire(ConfirmButtonInfoSignal{IsAcceptableName(name), name,
                                 name.empty() ? kEnterNameKey : kEnterValidNameKey});
}

void GenderSelectionView::Start() {
    // A profile with no gender yet starts on Female. The selection begins as None, so this first
    // call always draws both choices.
    Choose(profileRecord->avatarData.avatarGender == AvatarGender::Male ? AvatarGender::Male
                                                                        : AvatarGender::Female);
}

void GenderSelectionView::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == maleSelectWidget) Choose(AvatarGender::Male);
    if (widget == femaleSelectWidget) Choose(AvatarGender::Female);
    if (widget == btnAccept) entry.Show ? SaveData() : ShowToolTip();
}

void GenderSelectionView::Choose(AvatarGender gender) {
    // Choosing the same avatar again does not restart its animations.
    if (std::exchange(selectedAvatarGender, gender) == gender) return;
    ShowChoice(maleSelectWidget, gender == AvatarGender::Male);
    ShowChoice(femaleSelectWidget, gender == AvatarGender::Female);
}

void GenderSelectionView::UpdateConfirmButton(const ConfirmButtonInfoSignal& info) {
    entry = info;
    btnDisableImg->SetActive(!info.Show);
    if (info.Show) ui::TooltipHandler::Show(btnAccept, false);
}

void GenderSelectionView::ShowToolTip() {
    btnAccept->tooltipSetup.Text = "@" + entry.Key;
    ui::TooltipHandler::Show(btnAccept, true);
}

void GenderSelectionView::SaveData() {
    // Saves the cleaned name from the last report, not the raw text of the field.
    SaveProfile(entry.InputTxt, selectedAvatarGender);
    const std::string gender = ToLower(EnumName(selectedAvatarGender));
    Fire(analytics::FTUEAnalyticsSignal{kAvatarStep, gender});
    Fire(analytics::ButtonClickValues{{"avatar", gender}, {}});
    flow::Close(*this);
}

/// The way round that screen: gives a new player an avatar and a name without asking.
class GenderSelectionStateManager : public flow::StateManager {
    COMPONENT(GenderSelectionStateManager, StateManager, selectedAvatarGender)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // A gender already chosen is left untouched, and the state closes either way.
        if (profileRecord->avatarData.avatarGender == AvatarGender::None) {
            SaveProfile(NameOrDefault(), selectedAvatarGender);
        }
        flow::Close(*this);
    }

    AvatarGender selectedAvatarGender = AvatarGender::Female;
};
REGISTER(GenderSelectionStateManager);

}  // namespace corvane::profile
