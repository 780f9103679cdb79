#include "engine/support/Preferences.h"
#include "game/core/Core.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

/// Completes a win that was cut short: the preference holds the "world.restaurant.level" that was
/// being celebrated when the game went away.
class LevelDataFix : public Component {
    COMPONENT(LevelDataFix, Component)

    static constexpr char kInterruptedWinKey[] = "PiggyBankLevelWinQuit";

    void Start() override {
        using Progress = LevelProgressManager;
        const std::string won = Preferences::GetString(kInterruptedWinKey);
        if (won.empty()) return;
        Preferences::DeleteKey(kInterruptedWinKey);
        if (won == Format("{0}.{1}.{2}", Progress::GetCurrentWorld(),
                          Progress::GetCurrentRestaurant(), Progress::GetLevel())) {
            Progress::IncrementLevel();
        }
    }
};
REGISTER(LevelDataFix);

}  // namespace corvane::level
