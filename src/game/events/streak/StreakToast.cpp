// The streak's progress toast on the pre-level screen: the streak towards its next milestone, with
// that milestone's reward.

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/network/NetworkUtility.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakAssets.h"
#include "game/events/streak/StreakFlow.h"
#include "game/events/streak/StreakRewards.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/level/public/ProgressToasts.h"

namespace corvane::streak {

/// The streak's toast: the streak of the next milestone, and that milestone's reward.
class StreakIconProgressUI : public Component {
    COMPONENT(StreakIconProgressUI, Component, progressSlider, progressText, rewardsTooltip)

    void Awake() override {
        const MilestoneData* next = SEDataSystem::Me().NextMilestone();
        if (!next) return;
        const std::uint32_t streak = SEDataSystem::Data().currentStreak;
        progressSlider->SetRange(0, static_cast<float>(next->level));
        progressSlider->SetValue(static_cast<float>(streak));
        progressText->SetText(Format("{0}/{1}", streak, next->level));
        rewardsTooltip->LoadRewardData(next->rewardId);
    }

    Ref<Slider> progressSlider;
    Ref<Text> progressText;
    Ref<UITooltipRewards> rewardsTooltip;
};
REGISTER(StreakIconProgressUI);

/// Offers the streak's toast to the pre-level screen's row while a window runs online and the
/// screens' bundle is on the device.
class StreakProgressToast : public engine::Tracked {
public:
    StreakProgressToast() { SignalManager::Subscribe(this, &StreakProgressToast::Offer); }

private:
    static bool CanShowStreakProgress() {
        return level::IsConditionMet(SEDataSystem::Config().iconUnlockCondition);
    }

    void Offer(level::ProgressToastQuery& query) {
        if (!CanShowStreakProgress() || !core::NetworkUtility::HasInternetConnectivity()) return;
        if (!SEDataSystem::Me().IsEventActive() || !SEDataSystem::Data().playedUnlockSequence)
            return;
        if (!HoldSEAssets()) return;
        query.toasts.push_back(
            {SEDataSystem::Config().iconUnlockCondition, [](Ref<Transform> parent) {
                 return GetLoadedSEAssets(Template<>("StreakToast"), parent);
             }});
    }
};

void OfferProgressToast() { static const StreakProgressToast toast; }

}  // namespace corvane::streak
