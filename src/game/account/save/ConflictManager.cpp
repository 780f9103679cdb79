/*
 * Runs the conflict check at launch or from the settings and carries out its decision. `Check`
 * fetches the cloud's side, `OnChecked` turns it into a priority, and the save is then kept,
 * uploaded or replaced, or the player is asked. Every path ends in `Finish`, which starts the game
 * or reports to the settings; with the popup, that waits for one of the two signals that carry the
 * answer. `isChecking` stays set until then.
 */
#include "game/account/save/ConflictManager.h"

#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/time/ServerTime.h"

namespace corvane::account {

using namespace backend;

ConflictManager::ConflictManager(ReadWriteManager& cloudSave, Action<> startGame)
    : cloudSave(cloudSave), startGame(std::move(startGame)) {}

void ConflictManager::Listen() {
    SignalManager::Subscribe<ExecuteConflictCheckOnGameLaunchSignal>(this,
                                                                     [this] { Check(false); });
    SignalManager::Subscribe<FetchPlayFabDataFromSettings>(this, [this] { Check(true); });
    SignalManager::Subscribe<UseLocalDataFromConflictSignal>(this,
                                                             &ConflictManager::UploadLocalData);
    SignalManager::Subscribe<UseServerDataFromConflictSignal>(this,
                                                              &ConflictManager::TakeServerData);
}

void ConflictManager::Check(bool fromSettings) {
    // A request made during a check is dropped, and `isFromSettings` keeps the value of the check
    // that is running.
    if (std::exchange(isChecking, true)) return;
    isFromSettings = fromSettings;
    AccountDataStatus& status = backend::LoggedInPlayer().accountDataStatus;
    if (status == AccountDataStatus::NotLoggedIn) return Finish(false);
    // Clears an `IgnoreRetrivedData` left by an earlier check, so this one decides afresh.
    status = AccountDataStatus::LoggedIn;
    ReadWriteManager::StartConflictCheck({this, &ConflictManager::OnChecked},
                                         {this, [this] { Finish(false); }});
}

void ConflictManager::OnChecked(const ConflictResult& found) {
    // Kept in a member because `KeepLocalData` reads it later, in a callback.
    result = found;
    const LocalSave local = LocalSave::Current();
    // Another device made the cloud's save, but this one restored it and has only played on.
    if (local.playerId == backend::LoggedInPlayer().CurrentPlayerId && local.GoesOnFrom(result))
        result.isDataConflicted = false;
    const DataPriority priority = GetDataPriority(
        result, local, backend::LoggedInPlayer().CurrentPlayerId, ServerTime::Now());
    Log::Info("Conflict", Format("Data priority is {0}", EnumName(priority)));
    switch (priority) {
        case DataPriority::NoActionRequired: return KeepLocalData();
        case DataPriority::Local: return UploadLocalData();
        case DataPriority::Server:
        case DataPriority::DataRestore: return TakeServerData();
        // Does not finish the check; the player's choice arrives as a signal and goes on in
        // `UploadLocalData` or `TakeServerData`.
        case DataPriority::ConflitPopup: Fire<ShowConflictPopupSignal>();
    }
}

void ConflictManager::KeepLocalData() {
    const auto goOn = [this](bool isWhole) {
        if (result.isDataConflicted) {
            // The other device is still playing. Its save stays, and a later launch asks.
            backend::LoggedInPlayer().accountDataStatus = AccountDataStatus::IgnoreRetrivedData;
        } else if (isWhole) {
            ReadWriteManager::MarkDataFetched();
        }
        Finish(isWhole);
    };
    // Records lost on the device are brought back first, and the data counts as fetched only if
    // that succeeded.
    ReadWriteManager::RestoreLostRecords({this, goOn});
}

void ConflictManager::UploadLocalData() {
    const auto onUploaded = [this](bool isSuccess) {
        if (isSuccess) ReadWriteManager::MarkDataFetched();
        Finish(isSuccess);
    };
    const auto upload = [this, onUploaded](bool isWhole) {
        // A save with records still missing is not uploaded, so its gaps cannot replace what the
        // cloud holds.
        isWhole ? cloudSave.WriteAllDataToServer({this, onUploaded}) : Finish(false);
    };
    ReadWriteManager::RestoreLostRecords({this, upload});
}

void ConflictManager::TakeServerData() {
    cloudSave.ReadAllDataFromServerWriteOnLocal({this, &ConflictManager::Finish});
}

void ConflictManager::Finish(bool isSuccess) {
    // Reset before anyone is told, so that whatever runs next can start a new check at once. At
    // launch the game starts after a failure too; only the settings learn of `isSuccess`.
    isChecking = false;
    if (!isFromSettings) return startGame();
    Fire(DataFetchCompleteFromSettings{isSuccess});
}

}  // namespace corvane::account
