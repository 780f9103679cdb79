#include "game/level/progress/OfferedLoss.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/economy/public/Grant.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/difficulty/DDAWaitTimeResolver.h"
#include "game/level/difficulty/QVDDAManager.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::level {

namespace {

/// A story loss decided and offered to be played on, with what it counts once it stands and
/// cannot be read again away from its level.
struct OfferedLossMark {
    bool isOpen = false;
    unsigned world = 0;
    unsigned level = 0;
    bool isPinchLevel = false;
    int coins = 0;  ///< the loss's share of the level's score
    FIELDS(isOpen, world, level, isPinchLevel, coins)
};

const persistence::Record<OfferedLossMark> markRecord{"OfferedLossMark"};

/// Counts the marked loss as the loss's own grant would have, had the player given up: the
/// difficulty's count, the attempts that analytics numbers, and the coins that a loss pays. What
/// it tells was owed at its verdict, and has left by itself as this launch began.
void SettleLeftLoss() {
    economy::Run({.name = "level_loss_left",
                  .Query = [] { return markRecord->isOpen; },
                  .Execute =
                      [] {
                          const OfferedLossMark mark = *markRecord;
                          *markRecord = {};
                          markRecord.Save();
                          CountLevelLoss(mark.level, mark.isPinchLevel);
                          ++persistence::gameDataRecord->analyticsData.levelFailedTimes;
                          persistence::gameDataRecord.Save();
                          Fire(economy::CollectCurrencySignalData{
                              .currency = economy::Coins(std::max(mark.coins, 0), mark.world),
                              .source = "level_lost",
                              .canSendDefaultValues = true});
                      }});
}

/// Makes a loss left at its offer stand, once the reporters of the whole run are alive to tell
/// what it pays.
class OfferedLossAtLaunch : public Component {
    COMPONENT(OfferedLossAtLaunch, Component)

    void Start() override { SettleLeftLoss(); }
};
REGISTER(OfferedLossAtLaunch);

}  // namespace

void KeepOfferedLoss() {
    const auto terms =
        persistence::DataController<persistence::LevelLoseRewardDataVariables>::Data();
    const int score = Resources::Only<LevelScoreDataSO>()->GetScoreToCurrency(true);
    *markRecord = {
        .isOpen = true,
        .world = persistence::gameDataRecord->progress.currentWorld,
        .level = LevelProgressManager::GetLevel(),
        .isPinchLevel = DDAWaitTimeResolver::IsItPinchLevel(LevelDataLoader::Me().GetData()),
        .coins = terms->isRewardedOnLevelLose ? terms->GetRewardValue(score) : 0};
    markRecord.Save();
    Fire<LevelLossOfferedSignal>();
}

void CloseOfferedLoss() {
    persistence::Forgive(kOfferedLossTold);
    if (!markRecord->isOpen) return;
    *markRecord = {};
    markRecord.Save();
}

}  // namespace corvane::level
