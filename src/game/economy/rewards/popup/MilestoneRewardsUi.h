#pragma once

#include "engine/ui/Button.h"
#include "game/core/ui/UI.h"
#include "game/economy/rewards/popup/RewardUITrailHandler.h"
#include "game/economy/rewards/popup/RewardWidget.h"

namespace corvane::economy {

/// One item per kind of reward, in order of first appearance, with the quantities added up.
std::vector<Reward> MergeRewards(const std::vector<Reward>& rewards);

/// Shows what `CurrentReward` holds and lets the player collect it. It only closes its state: the
/// grant is the state's business.
class MilestoneRewardsUi : public ui::UI {
    COMPONENT(MilestoneRewardsUi, UI, singleRewardsUi, rewardsWithBoxUi, singleReward, boxedRewards,
              rewardItem, trails, btnCollect, collectDuration, boxOpensAfter)

public:
    /// Works once. `callback` runs just before the state closes.
    void CollectReward(Action<> callback = {});

protected:
    void OnEnable() override;
    virtual std::vector<Reward> FetchRewardInfo() const;
    /// Where the reward's counter starts, if not at the balance.
    virtual std::optional<std::uint32_t> InitialCount(const Reward&) const { return {}; }

    std::vector<Reward> rewards;

private:
    void OnClick(Ref<ui::UIWidget> widget) override;
    void PlaceRewards();

    Ref<GameObject> singleRewardsUi;
    Ref<GameObject> rewardsWithBoxUi;
    Ref<GameObject> singleReward;
    Ref<GameObject> boxedRewards;
    Template<RewardWidget> rewardItem;
    Ref<RewardUITrailHandler> trails;
    Ref<Button> btnCollect;
    float collectDuration = 1.8f;
    float boxOpensAfter = 0.6f;

    std::vector<Ref<RewardWidget>> items;
    bool rewardCollected = false;
};

/// The same for a reward made in code, which the wallet holds already.
class DynamicMilestoneRewardsUi : public MilestoneRewardsUi {
    COMPONENT(DynamicMilestoneRewardsUi, MilestoneRewardsUi)

    void Start() override;
    std::vector<Reward> FetchRewardInfo() const override;
    std::optional<std::uint32_t> InitialCount(const Reward& reward) const override;
};

}  // namespace corvane::economy
