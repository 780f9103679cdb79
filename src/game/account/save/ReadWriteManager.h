#pragma once

#include "game/account/public/ConflictCheck.h"
#include "game/account/save/WriteManager.h"

namespace corvane::account {

/// The front of cloud save: it moves records between the local store and the player's cloud data.
class ReadWriteManager : public Tracked {
public:
    using OnSuccess = backend::OnSuccess;
    using OnFailure = backend::OnFailure;

    /// Whether the local save has been settled with the cloud of the player who is logged in.
    static bool IsDataFetched();
    /// Declares that it has: the save is that player's from now on, and may be uploaded.
    static void MarkDataFetched();

    /// Uploads what is pending; refused until `IsDataFetched`. `forceUpdate` skips the check for
    /// another device's upload, where that is switched on.
    void WriteDataOnServer(bool forceUpdate, OnSuccess success = {}, OnFailure failure = {});
    /// Waits its turn, then does the same. Answers whether the cloud has everything.
    void Flush(Action<bool> done);
    /// Uploads every record, whatever the status.
    void WriteAllDataToServer(Action<bool> done);

    /// No keys stands for all, and no id for the player who is logged in.
    static void ReadUserOrFriendData(const std::string& playerId,
                                     const std::vector<std::string>& keys,
                                     Action<const backend::CloudValues&> success,
                                     OnFailure failure);
    static void StartConflictCheck(Action<const ConflictResult&> success, OnFailure failure);
    /// Replaces the local save by the cloud's. A failed read touches nothing.
    void ReadAllDataFromServerWriteOnLocal(Action<bool> done);
    /// Fetches the records whose files were damaged beyond repair, and leaves the rest alone.
    static void RestoreLostRecords(Action<bool> done);

    /// Erases the player's cloud data, then quits.
    static void ClearServerData();

    bool shouldCheckConflictBeforeDataUpload = false;

private:
    void Restore(const backend::CloudValues& values);

    WriteManager writeManager;
};

}  // namespace corvane::account
