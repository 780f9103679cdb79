/*
 * Draws the lives counter from two sources: the saved state in `LifeSystem` and `previewEnd`, a
 * local end time for unlimited lives that were collected but may not be granted yet. `Refresh`
 * merges both and is the one place that draws. It is called by `WatchLives` on changes and ticks,
 * and by the `ShowPreview` routine once a second while a preview runs.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/lives/WatchLives.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

/// The lives counter: the balance on a heart, beside the time to the next life or to the end of
/// unlimited lives.
class LifeHUDView : public Component {
    COMPONENT(LifeHUDView, Component, icon, lifeCountText, lifeTimer, heartIcon, infiniteHeartIcon)

    void OnEnable() override {
        // Must come before `WatchLives`, which refreshes at once and would otherwise draw a
        // preview left from an earlier enabling.
        previewEnd = {};
        // `Refresh` is passed as the tick alone because the tick also follows each change; passing
        // it as both would draw twice.
        WatchLives(*this, {}, {this, &LifeHUDView::Refresh});
        Subscribe(&LifeHUDView::OnRewardCollected);
    }

    /// The time shows as soon as it is collected, though it is granted only when its popup closes.
    void OnRewardCollected(const RewardCollectedSignal& signal) {
        if (signal.rewardType != RewardType::LifeInfinite) return;
        // Time still running is added on top: 30 minutes collected with 10 left gives an end 40
        // minutes from now.
        previewEnd = ServerTime::OptionBasedTime().AddMinutes(signal.quantity) +
                     LifeSystem::Me().InfiniteTimeLeft();
        StartRoutine(ShowPreview());
    }

    Routine ShowPreview() {
        while (previewEnd > ServerTime::OptionBasedTime()) {
            Refresh();
            co_await RealSeconds(1);
        }
        Refresh();
    }

    void Refresh() {
        const LifeSystem& lives = LifeSystem::Me();
        // The larger of the two, not their sum: once the reward is granted, both cover the same
        // minutes.
        const TimeSpan unlimited =
            std::max(lives.InfiniteTimeLeft(), previewEnd - ServerTime::OptionBasedTime());
        const bool isInfinite = unlimited > TimeSpan();
        icon->SetSprite(isInfinite ? infiniteHeartIcon : heartIcon);
        lifeCountText->SetActive(!isInfinite);
        lifeCountText->SetText(ToString(lives.Balance()));
        if (isInfinite) {
            // Total hours, so that periods over a day are not cut: 26 hours, 5 minutes and 9
            // seconds shows as "26:05:09".
            lifeTimer->SetText(Format("{0:00}:{1:00}:{2:00}", FloorToInt(unlimited.TotalHours()),
                                      unlimited.Minutes(), unlimited.Seconds()));
        } else if (lives.CanAdd()) {
            const TimeSpan next = lives.TimeToNext();
            lifeTimer->SetText(
                Format("{0:00}:{1:00}", FloorToInt(next.TotalMinutes()), next.Seconds()));
        } else {
            lifeTimer->SetKey("Key_Full");
        }
    }

    Ref<Image> icon;
    Ref<Text> lifeCountText;
    Ref<Text> lifeTimer;
    Ref<Sprite> heartIcon;
    Ref<Sprite> infiniteHeartIcon;

    DateTime previewEnd;
};

REGISTER(LifeHUDView);

}  // namespace corvane::economy
