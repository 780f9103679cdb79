#pragma once

// The reward tiles of the hub's milestone track and sticker row, and of the pending-rewards
// popup.

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"

namespace corvane::merge {

/// One reward: its picture, what it needs and where it stands. A claim tap asks the owner.
class RewardEntity : public ui::UI {
    COMPONENT(RewardEntity, UI, dynamicImage, Optional(rewardText), Optional(tokenCount),
              Optional(btnClaim), Optional(btnLockState), Optional(lockInteractionAnimation),
              Optional(lockObject), Optional(claimedObject), Optional(animator),
              Optional(stickerFly), unlockSoundId, collectSoundId)

public:
    int id = 0;
    int RequiredToken = 0;
    RewardStatus Status = RewardStatus::Locked;
    RewardCategory Category = RewardCategory::Sticker;
    int Type = -1;
    long long Count = 0;
    std::function<bool(int)> onClickClaimButton;
    /// Where a claimed sticker flies: the way to the sticker book.
    Ref<GameObject> forceField;

    void UpdateCollectStatus(RewardStatus status);
    void RunUnlockAnimation();
    virtual void RunClaimAnimation();
    /// A claimed sticker's picture flies to the sticker book.
    void RunFlyAnimation();
    void UpdateCountTextBasedOnCategory();
    /// The sticker's picture from the event's sticker art.
    void ShowSticker(int eventId);
    /// The picture and count of a reward of the catalogue.
    void ShowReward(const MilestoneReward& reward);
    void Play(std::string_view state) {
        if (animator) animator->Play(state);
    }

protected:
    void OnClick(Ref<ui::UIWidget> widget) override;
    /// Offline it says so; otherwise the owner is asked, and a claim it takes plays here.
    virtual void OnClaimButtonClicked();
    void UpdateUIAsPerStatus();
    void ShowCount();

    Ref<Image> dynamicImage;
    Ref<Text> rewardText;
    Ref<Text> tokenCount;
    Ref<ui::UIWidget> btnClaim;
    /// A tap on a reward still locked only shakes it.
    Ref<ui::UIWidget> btnLockState;
    std::string lockInteractionAnimation;
    Ref<GameObject> lockObject;
    Ref<GameObject> claimedObject;
    Ref<Animator> animator;
    Template<ParticleSystem> stickerFly;
    std::string unlockSoundId;
    std::string collectSoundId;
};

/// A tile of the track, with its bar from the previous tile's need to its own.
class MilestoneRewardEntity : public RewardEntity {
    COMPONENT(MilestoneRewardEntity, RewardEntity, progressSlide, goToken, tooltipText,
              Optional(gemParticle), Optional(coinParticle))

public:
    int LastMilestoneToken = 0;
    bool isSticker = false;
    /// The reward group the tile pays.
    std::string RewardId;
    /// The bar's progress, or -1 when the marker is not on this tile.
    float UpdateToken(long long newToken);
    /// The tokens last shown.
    long long Token() const { return currToken; }
    /// A consumable's coins or gems fly to the counters over the screen.
    void RunClaimAnimation() override;

protected:
    /// The counters come up before the claim pays, so that they show the balance without it.
    void OnClaimButtonClicked() override;

private:
    Template<ParticleSystem> gemParticle;
    Template<ParticleSystem> coinParticle;
    Ref<Slider> progressSlide;
    Ref<GameObject> goToken;
    Ref<Text> tooltipText;
    long long currToken = 0;
    long long prevToken = 0;
};

}  // namespace corvane::merge
