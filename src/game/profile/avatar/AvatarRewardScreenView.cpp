/*
 * Opens a screen for a newly won skin, shows its card and lets the player put the skin on. The
 * opener leaves the skin and reward id in static fields and raises the event; the screen takes
 * them over when it initializes. Equipping saves the choice, tells the rest of the game, plays the
 * closing animations and closes the screen.
 */
#include "game/profile/avatar/AvatarRewardScreenView.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/profile/public/AvatarReward.h"

namespace corvane::profile {

using persistence::profileRecord;
using ui::WidgetState;

REGISTER(AvatarRewardScreenView);

void ShowAvatarReward(const Component& from, const std::string& skin, const std::string& rewardId) {
    // Both fields must be filled before the event, because the screen reads them in OnInitialize.
    AvatarRewardScreenView::CurrentRewardSkinName = skin;
    AvatarRewardScreenView::CurrentRewardId = rewardId;
    flow::Raise(from, kShowAvatarRewardEvent);
}

void AvatarRewardScreenView::OnInitialize() {
    // Taking the values also empties the fields, so a later opening cannot inherit this reward.
    skin = std::exchange(CurrentRewardSkinName, {});
    const auto reward = economy::FindReward(std::exchange(CurrentRewardId, {}));
    if (reward) cardCostumeImage->SetSprite(economy::RewardIcon(*reward));
    newAvatarGraphics->SetSkin(skin);
    // Stays disabled until ShowCard has played the intro, so Equip cannot start its outro over it.
    equipButton->SetState(WidgetState::DISABLED);
    StartRoutine(ShowCard());
}

void AvatarRewardScreenView::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == equipButton) StartRoutine(Equip());
}

Routine AvatarRewardScreenView::ShowCard() {
    co_await Seconds(delayToShowCardIntro);
    co_await cardAnimator->Play("CardIntro");
    equipButton->SetState(WidgetState::INTERACTIVE);
}

Routine AvatarRewardScreenView::Equip() {
    equipButton->SetText(core::Localize("AvatarEquipped"));
    equipButton->SetState(WidgetState::DISABLED);
    backButton->SetActive(false);  // closing by hand as well would close the screen beneath
    // Saved before the animations, so the choice holds even if the game ends during them.
    profileRecord->avatarData.SelectedSkin = skin;
    profileRecord.Save();
    Fire<SkinChangedSignal>();
    Fire(analytics::SendAWSAnalytic{
        "avatar_equip", {EnumName(profileRecord->avatarData.avatarGender), skin}, {}});

    co_await cardAnimator->Play("CardOutro");
    // Played without looping, so that the wait below comes to an end.
    const auto cheer = newAvatarGraphics->Figure()->SetAnimation(0, "Happy", false);
    co_await cheer;
    flow::Close(*this);
}

}  // namespace corvane::profile
