// What giving up a level would cost the streak: its mark on the pause screen, and its banner on
// the page of the leave screen that lists what the running events would lose.

#include "engine/ui/Text.h"
#include "game/core/level/LevelMode.h"
#include "game/core/network/NetworkUtility.h"
#include "game/events/streak/SEDataSystem.h"

namespace corvane::streak {

/// Shows itself with the streak in `format` while a window runs with a streak to lose, in a
/// level of the story; with `needsConnection`, only online, where the loss would count.
class StreakAtStake : public Component {
    COMPONENT(StreakAtStake, Component, streakText, format, needsConnection)

    void Awake() override {
        const std::uint32_t streak = SEDataSystem::Data().currentStreak;
        const bool shows = SEDataSystem::Me().IsEventActive() && streak != 0 &&
                           level::CurrentLevelMode() == level::LevelMode::Normal &&
                           (!needsConnection || core::NetworkUtility::HasInternetConnectivity());
        Object()->SetActive(shows);
        if (shows) streakText->SetText(Format(format, streak));
    }

    Ref<Text> streakText;
    std::string format = "{0}";
    bool needsConnection = false;
};
REGISTER(StreakAtStake);

}  // namespace corvane::streak
