/*
 * Shows the current rewards as animated items and plays their collection, without granting
 * anything itself. OnEnable fetches the rewards, prepares their trails and places one item for
 * each; CollectReward then sends the items off and closes the state after a delay. The rewards and
 * items lists run in parallel, so both must keep the same order and length between those steps.
 * The dynamic variant replaces the fetch and starts the counters below the balance, because its
 * reward is in the wallet already.
 */
#include "game/economy/rewards/popup/MilestoneRewardsUi.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/helpers/SceneHelpers.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/currency/CurrencyTextWidget.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/rewards/RewardController.h"

namespace corvane::economy {

REGISTER(MilestoneRewardsUi);
REGISTER(DynamicMilestoneRewardsUi);

namespace {

constexpr float kItemPopSeconds = 0.35f;
constexpr float kSecondsBetweenItems = 0.12f;
constexpr float kItemLeaveSeconds = 0.2f;

}  // namespace

std::vector<Reward> MergeRewards(const std::vector<Reward>& rewards) {
    std::vector<Reward> merged;
    for (const Reward& reward : rewards) {
        const auto same = std::ranges::find_if(merged, [&](const Reward& other) {
            // Boosters must match in kind as well as type. So 50 coins, a booster and 30 coins
            // become 80 coins and the booster; the merged entry keeps the id of the first.
            return other.type == reward.type && other.Booster() == reward.Booster();
        });
        if (same == merged.end()) {
            merged.push_back(reward);
        } else {
            same->Quantity += reward.Quantity;
        }
    }
    return merged;
}

void MilestoneRewardsUi::OnClick(Ref<ui::UIWidget> widget) {
    if (widget->Is(btnCollect)) CollectReward();
}

void MilestoneRewardsUi::OnEnable() {
    // Cleared on each enable, so the popup can be collected again when it is shown anew.
    rewardCollected = false;
    rewards = FetchRewardInfo();
    for (const Reward& reward : rewards) trails->InitialiseTrail(reward);
    PlaceRewards();
}

std::vector<Reward> MilestoneRewardsUi::FetchRewardInfo() const {
    std::vector<Reward> all;
    for (const std::string& id : CurrentReward::Instance().Ids()) {
        for (Reward& reward : RewardController::Me().GetRewards(id)) {
            if (const auto boost = RewardHandler::BoostFor(reward.type))
                reward.Quantity = TruncateToInt(reward.Quantity * boost());
            all.push_back(reward);
        }
    }
    return MergeRewards(all);
}

void MilestoneRewardsUi::PlaceRewards() {
    // A single reward also comes in a box when a box id is set.
    const bool isBoxed = rewards.size() > 1 || !CurrentReward::Instance().rewardBoxId.empty();
    singleRewardsUi->SetActive(!isBoxed);
    rewardsWithBoxUi->SetActive(isBoxed);
    ClearItems(items);
    float delay = isBoxed ? boxOpensAfter : 0;
    for (const Reward& reward : rewards) {
        const auto item = rewardItem.Instantiate(isBoxed ? boxedRewards : singleReward);
        item->Set(reward);
        item->GetTransform()->SetScale(0);
        // Added before use, so with the default box delay of 0.6 the first item pops at 0.72
        // seconds and the second at 0.84; an unboxed one pops at 0.12.
        delay += kSecondsBetweenItems;
        Tween::Scale(item, 1, kItemPopSeconds).SetEase(Ease::OutBack).SetDelay(delay).SetUnscaled();
        items.push_back(item);
    }
}

void MilestoneRewardsUi::CollectReward(Action<> callback) {
    // A second call returns here, and its callback is never run.
    if (std::exchange(rewardCollected, true)) return;
    AfterRealSeconds(collectDuration, [this, callback] {
        callback();
        flow::Close(*this);
    });
    btnCollect->SetActive(false);
    ui::PlaySound(ui::SFXSoundID::FlyUp);

    CurrentReward& current = CurrentReward::Instance();
    if (!current.source.empty()) {
        // Taking the source out while reporting it leaves it empty, so this click is told only
        // once.
        Fire(analytics::ButtonClickValues{{std::exchange(current.source, {}), current.subSource},
                                          {}});
    }
    ReleaseShownBalance();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const Reward& reward = rewards[i];
        trails->EnableTrail(reward, items[i]);
        // A late item may still be waiting to pop: the fifth in a box starts at 1.2 seconds. Its
        // tween would otherwise scale it up again while it leaves.
        Tween::KillAll(items[i]);
        Tween::Scale(items[i], 0, kItemLeaveSeconds).SetEase(Ease::InBack).SetUnscaled();
        Fire(RewardCollectedSignal{
            static_cast<std::uint32_t>(std::max(reward.Quantity, 0)), reward.type,
            reward.Booster().value_or(persistence::BoosterTypes::None), InitialCount(reward)});
    }
}

void DynamicMilestoneRewardsUi::Start() {
    for (const auto& counter : GetComponentsInChildren<CurrencyTextWidget>()) {
        for (const Reward& reward : rewards) {
            // Only a reward with a currency can match a counter, so InitialCount has a value to
            // dereference. The rewards must have been fetched by OnEnable before this runs.
            if (CurrencyTypeOf(reward.type) == counter->Type())
                counter->Show(*InitialCount(reward));
        }
    }
}

std::vector<Reward> DynamicMilestoneRewardsUi::FetchRewardInfo() const {
    const std::optional<Reward>& reward = CurrentReward::Instance().dynamicReward;
    return reward ? std::vector{*reward} : std::vector<Reward>();
}

std::optional<std::uint32_t> DynamicMilestoneRewardsUi::InitialCount(const Reward& reward) const {
    const auto currency = CurrencyTypeOf(reward.type);
    if (!currency) return std::nullopt;
    // Signed 64-bit, so that the subtraction can go below zero and be clamped: a balance of 120
    // with a reward of 50 starts at 70, and a balance of 30 starts at 0.
    const std::int64_t balance = currency == CurrencyTypes::GrindCurrency
                                     ? CurrencyManager::CurrentCoins()
                                     : CurrencyManager::Get(*currency);
    return std::max<std::int64_t>(balance - reward.Quantity, 0);
}

}  // namespace corvane::economy
