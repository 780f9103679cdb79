/*
 * Sends the player's name to two servers and remembers, for each, the last name it accepted. A
 * start or name-change signal runs the comparison; a server whose remembered name differs gets a
 * call, and its acceptance updates the saved record. A failure is only logged, so the difference
 * stays and a later signal tries again. Acceptances that come late enter through the module at the
 * end and update the same record.
 */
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
        // Nothing is recorded on this way out, so the names still differ and a later signal
        // repeats the attempt.
        if (!backend::IsPreConditionValid(preChecker)) return;
        const std::string name = profileRecord->playerName;
        // Each server is compared by itself, so one that has accepted the name is not called again
        // because the other failed.
        if (profileRecord->previousName.playfab != name) UpdateNameToPlayFab(name);
        if (profileRecord->previousName.cosmosDb != name) UpdateNameToAzureDb(name);
    }

    static void UpdateNameToPlayFab(const std::string& name) {
        // Holds its own copy of the name, since the answer may come after the caller's string is
        // gone. If Ann is sent and the player turns to Bob meanwhile, Ann is recorded and Bob
        // still counts as unsent.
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
        // This result covers only the launch of the call; whether the server accepted the name
        // arrives in the callback.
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

/// A name that went again by itself and was accepted late is recorded as its on-time answer
/// records it: the name it carried, which the player may have changed since.
void NoteAccepted(std::string persistence::PlayerPreviousName::*server, const std::string& name) {
    // No name to note: the record keeps the last one known to be accepted.
    if (name.empty()) return;
    profileRecord->previousName.*server = name;
    profileRecord.Save();
}

void TakeLateTitleName(const platform::Cloud::LateAnswer& late) {
    // The name is read from the request rather than the answer, so both must be present.
    if (!late.data || !late.request) return;
    NoteAccepted(&persistence::PlayerPreviousName::playfab,
                 (*late.request)["DisplayName"].AsString());
}

void TakeLateAvatarName(const platform::Cloud::LateAnswer& late) {
    // Of the forms an answer can take, only the one that holds Json counts as accepted.
    if (!late.request || !std::holds_alternative<Json>(backend::LateAnswerOf(late))) return;
    const Json& avatar = (*late.request)["FunctionParameter"]["data"]["avatarInfo"];
    NoteAccepted(&persistence::PlayerPreviousName::cosmosDb, avatar["name"].AsString());
}

// Each kind of late answer leads to the field that its on-time counterpart writes: the title name
// to playfab, the avatar to cosmosDb.
const persistence::GameModule module(
    {.name = "PlayerName",
     .registerServices = [] { persistence::DataController<PlayerNameApiCallManager>::Data(); },
     .lateAnswers = {
         {platform::Cloud::KindOf("UpdateUserTitleDisplayName"), &TakeLateTitleName},
         {platform::Cloud::KindOf("ExecuteFunction", "ManageAvatar"), &TakeLateAvatarName},
     }});

}  // namespace

}  // namespace corvane::profile
