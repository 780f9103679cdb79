#pragma once

#include "game/account/save/ReadWriteManager.h"

namespace corvane::account {

/// After a login, settles the device's save with the cloud's: keeps one, or asks the player.
/// Whatever fails on the way, both saves stay as they were and nothing is uploaded.
class ConflictManager : public Tracked {
public:
    /// `startGame` ends the check at launch; `DataFetchCompleteFromSettings` ends a later one.
    ConflictManager(ReadWriteManager& cloudSave, Action<> startGame);

    /// From now on, answers the signals that ask for a check or bring the player's choice.
    void Listen();
    /// What the last check found.
    const ConflictResult& Result() const { return result; }

private:
    void Check(bool isFromSettings);
    void OnChecked(const ConflictResult& found);
    void KeepLocalData();
    void UploadLocalData();
    void TakeServerData();
    void Finish(bool isSuccess);

    ReadWriteManager& cloudSave;
    Action<> startGame;
    ConflictResult result;
    bool isChecking = false;
    bool isFromSettings = false;
};

}  // namespace corvane::account
