// The progress toasts on the pre-level screen: the streak towards its next milestone, with that
// milestone's reward, placed in the order in which the events unlock.

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/network/NetworkUtility.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakAssets.h"
#include "game/events/streak/StreakRewards.h"
#include "game/level/public/FeatureUnlock.h"

namespace corvane::streak {

namespace {

/// Later toasts miss their place: the layout is set once.
constexpr float kPlacingDelay = 0.2f;

}  // namespace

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

class ToastProgressIconInstantiator : public Component {
    COMPONENT(ToastProgressIconInstantiator, Component, progressIconParent, layoutParent,
              streakAssetReference)

    struct PrefabData {
        Template<> prefab;
        persistence::UnlockCondition unlockCondition;
    };

    void Awake() override {
        noInternet = !core::NetworkUtility::HasInternetConnectivity();
        if (CanShowStreakProgress()) AddStreakIconToastToPrefabList();
    }

    void Start() override { After(kPlacingDelay, {this, &ToastProgressIconInstantiator::Place}); }

    void OnDisable() override { progressIconParent->SetActive(false); }

    static bool CanShowStreakProgress() {
        return level::IsConditionMet(SEDataSystem::Config().iconUnlockCondition);
    }

    void AddStreakIconToastToPrefabList() {
        const SEProgressData& data = SEDataSystem::Data();
        if (!SEDataSystem::Me().IsEventActive() || noInternet || !data.playedUnlockSequence) return;
        if (!HoldSEAssets()) return;
        toastPrefabs.push_back({streakAssetReference, SEDataSystem::Config().iconUnlockCondition});
    }

    void Place() {
        if (toastPrefabs.empty()) return;
        std::ranges::stable_sort(toastPrefabs, {}, &PrefabData::unlockCondition);
        for (const PrefabData& toast : toastPrefabs) {
            if (!GetLoadedSEAssets(toast.prefab, layoutParent)) return;
        }
        progressIconParent->SetActive(true);
    }

    Ref<GameObject> progressIconParent;
    Ref<Transform> layoutParent;
    Template<> streakAssetReference{"StreakToast"};
    bool noInternet = false;
    std::vector<PrefabData> toastPrefabs;
};
REGISTER(ToastProgressIconInstantiator);

}  // namespace corvane::streak
