#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/AvailabilityChecker.h"
#include "game/backend/public/PlayerProfile.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::profile {

using persistence::profileRecord;

/// Tells the two servers that show the player's name to others, until each has accepted it.
class PlayerNameApiCallManager : public Asset {
    ASSET(PlayerNameApiCallManager, Asset, preChecker, nameToAzureDb)

    void OnEnable() override {
        SignalManager::Subscribe<ReadyToStartGame>(this,
                                                   &PlayerNameApiCallManager::SyncDataWithServers);
        SignalManager::Subscribe<PlayerNameChangedSignal>(
            this, &PlayerNameApiCallManager::SyncDataWithServers);
    }

    // Each answer records the name that was sent: the player may have chosen another since.
    void SyncDataWithServers() {
        if (!backend::IsPreConditionValid(preChecker)) return;
        const std::string name = profileRecord->playerName;
        if (profileRecord->previousName.playfab != name) UpdateNameToPlayFab(name);
        if (profileRecord->previousName.cosmosDb != name) UpdateNameToAzureDb(name);
    }

    static void UpdateNameToPlayFab(const std::string& name) {
        const auto accepted = [name] {
            profileRecord->previousName.playfab = name;
            profileRecord.Save();
        };
        backend::PlayerProfile::UpdatePlayersTitleDisplayName(
            name, accepted, [](const backend::ErrorInfo& error) {
                Log::Error("Profile", "Update Payer name to Playfab failed due to Error Code: " +
                                          error.ErrorMessage);
            });
    }

    void UpdateNameToAzureDb(const std::string& name) const {
        const auto answered = [name](bool isAccepted, const backend::ApiAnswer& answer) {
            if (!isAccepted) {
                return Log::Error("Profile", "UpdateNameToAzureDbResponse=> Status: Fail, Res: " +
                                                 backend::Describe(answer));
            }
            profileRecord->previousName.cosmosDb = name;
            profileRecord.Save();
        };
        const backend::Result result = backend::ApiEventInvoker::Invoke(nameToAzureDb, answered);
        if (result.IsOk()) return;
        Log::Error("Profile", "Update Payer name to Cosmos did not execute due to Error Code: " +
                                  result.Name());
    }

    backend::Checkers preChecker;
    Ref<backend::ApiEvent> nameToAzureDb;
};

REGISTER(PlayerNameApiCallManager);

namespace {

const persistence::GameModule module(
    {.name = "PlayerName",
     .registerServices = [] { persistence::DataController<PlayerNameApiCallManager>::Data(); }});

}  // namespace

}  // namespace corvane::profile
