/*
 * Draws reward tiles, takes their claim taps and moves the progress marker along the milestone
 * track. Status decides which of the lock, button and claimed objects shows, while Category
 * decides the count text and which flight a claim plays. A tap goes from OnClick to
 * OnClaimButtonClicked, which asks the owner through onClickClaimButton and animates only when the
 * claim is accepted. The milestone tile overrides the claim steps to raise the counters beforehand
 * and send its currency trail afterwards.
 */
#include "game/events/merge/screens/RewardTiles.h"

#include "engine/ui/Canvas.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/ui/SoundChannel.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::merge {

REGISTER(RewardEntity);
REGISTER(MilestoneRewardEntity);

const SoundInfo* GetSoundInfo(std::string_view soundId) {
    if (soundId.empty()) return nullptr;
    auto& adapter = MergeEventAdapter::Me();
    const SoundInfo* sound = nullptr;
    // The event's own sound wins; the generic assets are searched only when the event has no
    // assets or lacks this id.
    if (const auto event = adapter.EventAssets()) sound = event->TryToGerSoundById(soundId);
    if (!sound) {
        if (const auto generic = adapter.GenericAssets())
            sound = generic->TryToGerSoundById(soundId);
    }
    return sound;
}

void PlayMergeSound(std::string_view soundId) {
    const SoundInfo* sound = GetSoundInfo(soundId);
    if (sound && sound->clip) ui::SoundChannel::PlaySound(ui::kSfxGroup, sound->clip);
}

void RewardEntity::UpdateCollectStatus(RewardStatus status) {
    Status = status;
    UpdateUIAsPerStatus();
}

void RewardEntity::RunUnlockAnimation() {
    UpdateCollectStatus(RewardStatus::Unclaimed);
    if (animator) animator->Play("PopIn");
    PlayMergeSound(unlockSoundId);
}

void RewardEntity::RunClaimAnimation() {
    UpdateCollectStatus(RewardStatus::Claimed);
    if (animator) animator->Play("PopIn");
    PlayMergeSound(collectSoundId);
}

void RewardEntity::UpdateUIAsPerStatus() {
    if (lockObject) lockObject->SetActive(Status == RewardStatus::Locked);
    if (btnClaim) btnClaim->SetActive(Status == RewardStatus::Unclaimed);
    if (claimedObject) claimedObject->SetActive(Status == RewardStatus::Claimed);
    if (tokenCount) tokenCount->SetText(std::to_string(RequiredToken));
}

void RewardEntity::UpdateCountTextBasedOnCategory() {
    if (!rewardText) return;
    switch (Category) {
        case RewardCategory::Consumables: rewardText->SetText(std::to_string(Count)); break;
        case RewardCategory::InstantTimeBased: rewardText->SetText(Format("{0}m", Count)); break;
        default: rewardText->SetText(""); break;
    }
    ShowCount();
}

// Visibility follows the text itself, so call this after the text is set.
void RewardEntity::ShowCount() {
    // Without a count, the picture has the disc to itself.
    if (rewardText) rewardText->Object()->SetActive(!rewardText->GetText().empty());
}

void RewardEntity::ShowSticker(int eventId) {
    Category = RewardCategory::Sticker;
    if (const auto stickers = MergeEventAdapter::Me().GetStickerAssets(eventId)) {
        // Without sticker assets or a matching sprite, the tile keeps the picture it already had.
        if (const auto sprite = stickers->GetStickerById(id)) dynamicImage->SetSprite(sprite);
    }
    UpdateCountTextBasedOnCategory();
}

void RewardEntity::ShowReward(const MilestoneReward& reward) {
    auto& adapter = MergeEventAdapter::Me();
    const auto [type, count] = adapter.GetRewardInfo(reward);
    Type = type;
    Count = count;
    const RewardInfo* info = adapter.GetRewardInfoById(type);
    // A type the event does not know counts as a consumable, so claiming it also starts the
    // currency trail in the milestone tile.
    Category = info ? info->category : RewardCategory::Consumables;
    if (info && info->rewardImage) {
        dynamicImage->SetSprite(info->rewardImage);
        // The event's picture comes with text made from Count: 30 reads "30" for a consumable and
        // "30m" for a time-based reward.
        return UpdateCountTextBasedOnCategory();
    }
    // A kind the event has no picture for looks as the game shows it.
    const auto rewards = economy::RewardsOf(reward.rewardGroupId);
    if (rewards.empty()) return UpdateCountTextBasedOnCategory();
    dynamicImage->SetSprite(economy::RewardIcon(rewards.front()));
    if (rewardText) rewardText->SetText(economy::RewardQuantityText(rewards.front()));
    ShowCount();
}

void RewardEntity::RunFlyAnimation() {
    // Only stickers fly from here, and only when both a flight template and a destination are set;
    // otherwise the claim simply ends without one.
    if (Category != RewardCategory::Sticker || !stickerFly.Exists() || !forceField) return;
    const auto canvas = GetComponentInParent<Canvas>();
    const auto flight = stickerFly.Instantiate(canvas ? canvas->Object() : Object());
    flight->GetTransform()->SetWorldPosition(dynamicImage->GetTransform()->WorldPosition());
    if (const auto sprite = dynamicImage->GetSprite()) flight->SetSprite(sprite);
    flight->SetActive(true);
    flight->FlyTo(forceField);
}

void RewardEntity::OnClick(Ref<ui::UIWidget> widget) {
    // Taps on the lock widget end here whatever the status, so they can never reach the claim
    // below.
    if (btnLockState && widget == btnLockState) {
        if (Status == RewardStatus::Locked && animator && !lockInteractionAnimation.empty())
            animator->Play(lockInteractionAnimation);
        return;
    }
    if (btnClaim && widget == btnClaim) OnClaimButtonClicked();
}

void RewardEntity::OnClaimButtonClicked() {
    if (!core::NetworkUtility::IsInternetConnection())
        return ShowDialog(EventScreen::InternetPopup);
    // The owner decides by id. With no callback, or when it returns false, the status stays as it
    // was and nothing plays.
    if (!onClickClaimButton || !onClickClaimButton(id)) return;
    // This call is virtual, so a milestone tile also sends its currency trail from here, after the
    // owner has accepted the claim.
    RunClaimAnimation();
    RunFlyAnimation();
}

void MilestoneRewardEntity::OnClaimButtonClicked() {
    if (Category != RewardCategory::Sticker) Fire<ShowHudInMerge>();
    RewardEntity::OnClaimButtonClicked();
}

void MilestoneRewardEntity::RunClaimAnimation() {
    RewardEntity::RunClaimAnimation();
    if (Category != RewardCategory::Consumables) return;
    // The signal carries the trail's start, its particles and an action that fires
    // TreasuryUpdated; running that action is left to whoever handles the signal.
    Fire(StartHudTrailSignal{.rewardId = RewardId,
                             .rectPos = dynamicImage->Object(),
                             .action = {this, [] { Fire<TreasuryUpdated>(); }},
                             .gemParticleSystem = gemParticle,
                             .coinParticleSystem = coinParticle});
}

float MilestoneRewardEntity::UpdateToken(long long newToken) {
    currToken = newToken;
    if (newToken > RequiredToken) progressSlide->SetValue(1);
    // A count equal to RequiredToken still belongs to this tile, while one equal to
    // LastMilestoneToken belongs to the tile before, so a boundary count does not put the marker
    // on both.
    if (newToken < prevToken || newToken > RequiredToken || newToken <= LastMilestoneToken) {
        // At zero tokens the first tile still shows the marker, although the bar is empty and the
        // result is -1.
        goToken->SetActive(newToken == 0 && LastMilestoneToken == 0 && RequiredToken > 0);
        if (newToken <= LastMilestoneToken) progressSlide->SetValue(0);
        return -1;
    }
    prevToken = newToken;
    // From here the count is above LastMilestoneToken and at most RequiredToken, so progress is
    // above 0 and reaches 1 at the goal. With a previous need of 100, a need of 300 and 150
    // tokens, it is 50 / 200 = 0.25.
    const float progress = static_cast<float>(newToken - LastMilestoneToken) /
                           static_cast<float>(std::max(RequiredToken - LastMilestoneToken, 1));
    progressSlide->SetValue(progress);
    const float width = progressSlide->GetTransform()->Size().x;
    // Subtracting 0.5 measures the position from the bar's middle: on a bar 400 wide, progress
    // 0.25 puts the marker at x = -100. Its height is kept.
    goToken->GetTransform()->SetPosition(
        {width * (progress - 0.5f), goToken->GetTransform()->Position().y});
    goToken->SetActive(true);
    tooltipText->SetText(std::to_string(newToken));
    return progress;
}

}  // namespace corvane::merge
