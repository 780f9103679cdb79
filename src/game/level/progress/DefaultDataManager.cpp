// Gives a new player the starting stock and the first level.

#include "game/core/Core.h"
#include "game/core/signals/CommonSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

/// What a new player starts with.
class DefaultDataSO : public Asset {
    ASSET(DefaultDataSO, Asset, currencyData, boosterData)

public:
    persistence::CurrencyInfos currencyData;
    persistence::Boosters boosterData;
};
REGISTER(DefaultDataSO);

namespace {

using persistence::gameDataRecord;

class DefaultDataManager : public Singleton<DefaultDataManager> {
public:
    DefaultDataManager() {
        SignalManager::Subscribe<ReadyToStartGame>(this, &DefaultDataManager::SeedNewPlayer);
        // A start-up that ends without a login needs the starting stock too.
        SignalManager::Subscribe<ContinueWithTheGameSignal>(this,
                                                            &DefaultDataManager::SeedNewPlayer);
    }

private:
    void SeedNewPlayer() {
        if (gameDataRecord->didUseDefaultData) return;
        Log::Info("GameData", "Default Data gamedata Used");
        const auto defaults = Resources::Only<DefaultDataSO>();
        gameDataRecord->currency = defaults->currencyData;
        gameDataRecord->boosters = defaults->boosterData;
        gameDataRecord->levelProgressData = {};
        gameDataRecord->levelProgressData.SetLevel(1, 1, 1);
        gameDataRecord->didUseDefaultData = true;
        gameDataRecord.Save();
    }
};

const persistence::GameModule module({.name = "DefaultData",
                                      .registerServices = [] { DefaultDataManager::Me(); }});

}  // namespace

}  // namespace corvane::level
