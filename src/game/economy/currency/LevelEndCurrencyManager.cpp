/*
 * Turns the score of a finished level into coins and fires them as a gain, which CurrencyManager
 * credits and saves. Wins and losses arrive by separate signals and meet in Pay, which names the
 * player's current world as the one to receive the coins.
 */
#include "game/core/Core.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::economy {

/// Pays a finished level's coins: all of them for a win, and a share for a loss.
class LevelEndCurrencyManager : public Component {
    COMPONENT(LevelEndCurrencyManager, Component, levelScoreData)

    void OnEnable() override {
        Subscribe<level::LevelEndGrantSignal>([this](const level::LevelEndGrantSignal& end) {
            // Any other level end that comes with this signal pays nothing here.
            if (end.isStoryWin) OnLevelWon();
        });
        Subscribe<level::LevelLostSignal>(&LevelEndCurrencyManager::OnLevelLost);
    }

    void OnLevelWon() { Pay(levelScoreData->GetScoreToCurrency(false), "level_completion"); }

    void OnLevelLost() {
        const auto terms =
            persistence::DataController<persistence::LevelLoseRewardDataVariables>::Data();
        if (!terms->isRewardedOnLevelLose) return;
        Pay(terms->GetRewardValue(levelScoreData->GetScoreToCurrency(true)), "level_lost");
    }

    static void Pay(int coins, const char* source) {
        const std::uint32_t world = persistence::gameDataRecord->progress.currentWorld;
        // A negative amount becomes 0 before it turns into an unsigned count, where -5 would be a
        // huge number. A payment of 0 is still fired, but CurrencyAnalytics does not report it.
        Fire(CollectCurrencySignalData{.currency = Coins(std::max(coins, 0), world),
                                       .source = source,
                                       .canSendDefaultValues = true});
    }

    Ref<level::LevelScoreDataSO> levelScoreData;
};

REGISTER(LevelEndCurrencyManager);

}  // namespace corvane::economy
