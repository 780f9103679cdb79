#include "game/account/save/ReadWriteManager.h"

#include <algorithm>

#include "engine/scene/Frame.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/account/ErrorCodes.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/Transaction.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::account {
namespace {

using namespace backend;
using namespace persistence;

std::vector<std::string> FindLostRecords() {
    LocalDataStore& store = LocalDataStore::Main();
    std::vector<std::string> keys = LocalToServerDataMapping::GetAllKeysForMappedData();
    // Damage only shows when a record is read.
    for (const std::string& key : keys) {
        if (store.HasKey(key)) LocalToServerDataMapping::ReadLocalDataToWriteOnServer({key});
    }
    std::erase_if(keys, [&](const std::string& key) {
        return std::ranges::count(store.LostKeys(), key) == 0;
    });
    return keys;
}

/// The lost records that the cloud does not keep: nothing can bring them back.
std::vector<std::string> FindUnkeptLostRecords() {
    const std::vector<std::string> kept = LocalToServerDataMapping::GetAllKeysForMappedData();
    std::vector<std::string> unkept;
    for (const std::string& key : LocalDataStore::Main().LostKeys()) {
        if (std::ranges::count(kept, key) == 0) unkept.push_back(key);
    }
    return unkept;
}

/// A record in the player's words; those that a player would not know of share one.
std::string NameOf(const std::string& key) {
    std::string textKey = "SavedRecord";
    std::ranges::copy_if(key, std::back_inserter(textKey), [](char c) { return std::isalnum(c); });
    return core::LocalizeOr(textKey, core::Localize("SavedRecordOther"));
}

std::string NamesOf(const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    for (const std::string& key : keys) {
        if (std::string name = NameOf(key); std::ranges::count(names, name) == 0) {
            names.push_back(std::move(name));
        }
    }
    return Join(names, core::Localize("SavedRecordsBetween"));
}

/// What the player is yet to be told of records found damaged. It is written before the restore
/// that it tells of, beside the records so that the wipe of a whole restore leaves it, and kept
/// until the player closes it: a kill at any moment of the restore tells it all the same.
struct LossNotice {
    std::vector<std::string> restored;
    std::vector<std::string> unrestored;
    std::int64_t restoredFrom = 0;  ///< the newest save that came back
    FIELDS(restored, unrestored, restoredFrom)

    bool IsEmpty() const { return restored.empty() && unrestored.empty(); }
};

std::string NoticeFile() { return Paths::Data() + "/lost-records.json"; }

bool IsNotice(const std::string& bytes) { return TryFromJsonText<LossNotice>(bytes).has_value(); }

/// What the disk refused to keep of the notice: it is still told, and written once it can be.
std::optional<LossNotice>& UnwrittenNotice() {
    static std::optional<LossNotice> notice;
    return notice;
}

/// A notice damaged with its copy leaves its mark, and is told as lost until it is closed.
LossNotice ReadNotice() {
    if (const auto unwritten = UnwrittenNotice()) {
        if (WriteGuardedFile(NoticeFile(), ToJson(*unwritten).Dump(2))) UnwrittenNotice().reset();
        return *unwritten;
    }
    const auto bytes = ReadGuardedFile(NoticeFile(), &IsNotice, true);
    return bytes ? TryFromJsonText<LossNotice>(*bytes).value_or(LossNotice{}) : LossNotice{};
}

void WriteNotice(const LossNotice& notice) {
    if (!WriteGuardedFile(NoticeFile(), ToJson(notice).Dump(2))) UnwrittenNotice() = notice;
}

/// Once until it is closed: which came back and as they stood when, and which start afresh.
void ShowLossNotice() {
    const LossNotice notice = ReadNotice();
    const bool isNoticeLost = WasGuardedFileLost(NoticeFile());
    if (notice.IsEmpty() && !isNoticeLost) return;
    static bool isShown = false;
    if (std::exchange(isShown, true)) return;
    std::vector<std::string> sentences;
    if (!notice.restored.empty() && notice.restoredFrom > 0) {
        sentences.push_back(
            core::Localize("ProgressRestored", NamesOf(notice.restored),
                           Clock::ToLocal(DateTime::FromUnixSeconds(notice.restoredFrom))));
    } else if (!notice.restored.empty()) {
        sentences.push_back(core::Localize("ProgressRestoredUndated", NamesOf(notice.restored)));
    }
    if (!notice.unrestored.empty()) {
        sentences.push_back(core::Localize("ProgressNotRestored", NamesOf(notice.unrestored)));
    }
    if (isNoticeLost) sentences.push_back(core::Localize("ProgressNoticeLost"));
    Log::Warning("DataSync",
                 Format("Restored {0} damaged records from the cloud; {1} are lost{2}",
                        notice.restored.size(), notice.unrestored.size(),
                        isNoticeLost ? "; an earlier notice of such a loss is lost" : ""));
    ui::ShowMessage({.title = core::Localize("ProgressRestoredTitle"),
                     .message = core::Localize("ProgressDamaged") + " " + Join(sentences, " "),
                     .onClose =
                         [] {
                             isShown = false;
                             UnwrittenNotice().reset();
                             RemovePath(NoticeFile());
                             RemovePath(NoticeFile() + ".bak");
                             ForgetGuardedFileLoss(NoticeFile());
                         },
                     .isLocalizationKey = false});
}

/// Before the restore, notes for the player what the cloud answers for the records that this
/// device could not read: which of them it brings back, and which it does not keep.
void NoteRestore(const std::vector<std::string>& restored,
                 const std::vector<std::string>& unrestored, const CloudValues& values) {
    if (restored.empty() && unrestored.empty()) return;
    LossNotice notice = ReadNotice();
    for (const std::string& key : restored) {
        if (std::ranges::count(notice.restored, key) == 0) notice.restored.push_back(key);
        std::erase(notice.unrestored, key);
        const std::string* text = values.Find(key);
        const Json record = text ? Json::TryParse(*text).value_or(Json()) : Json();
        notice.restoredFrom = std::max(notice.restoredFrom, record["lastModifiedTime"].AsInt64());
    }
    for (const std::string& key : unrestored) {
        if (std::ranges::count(notice.unrestored, key) == 0) notice.unrestored.push_back(key);
        std::erase(notice.restored, key);
    }
    WriteNotice(notice);
}

/// Those whose loss the player has been told of are lost no more, as one.
void ForgetLosses(const std::vector<std::string>& keys) {
    const Transaction forget;
    for (const std::string& key : keys) LocalDataStore::Main().ForgetLoss(key);
}

/// Once: these start afresh, whatever the cloud answers.
void TellOfLoss(const std::vector<std::string>& unkept) {
    NoteRestore({}, unkept, {});
    ForgetLosses(unkept);
    ShowLossNotice();
}

}  // namespace

bool ReadWriteManager::IsDataFetched() {
    return backend::LoggedInPlayer().accountDataStatus >= AccountDataStatus::DataFetched;
}

void ReadWriteManager::MarkDataFetched() {
    auto& cache = backend::LoggedInPlayer();
    cache.accountDataStatus = AccountDataStatus::DataFetched;
    GameDataManager::SetPlayerId(cache.CurrentPlayerId);
}

void ReadWriteManager::WriteDataOnServer(bool forceUpdate, OnSuccess success, OnFailure failure) {
    if (!IsDataFetched()) {
        return failure(GetErrorInfoForTheCode(
            ErrorCodes::NotImplemented,
            Format(
                "Current data status is {0}. With this status you can not upload data on server.",
                EnumName(backend::LoggedInPlayer().accountDataStatus))));
    }
    if (forceUpdate || !shouldCheckConflictBeforeDataUpload)
        return writeManager.WriteDataOnServer(success, failure);

    const auto onChecked = [this, success, failure](const ConflictResult& result) {
        if (!result.isDataConflicted) return WriteDataOnServer(true, success, failure);
        Fire<ShowConflictPopupSignal>();
        failure(GetErrorInfoForTheCode(ErrorCodes::DataNotFetched));
    };
    StartConflictCheck({this, onChecked}, failure);
}

void ReadWriteManager::Flush(Action<bool> done) {
    const auto onFailure = [done](const ErrorInfo& error) {
        const bool isUpToDate = Is(error, ErrorCodes::NothingToUpload);
        if (!isUpToDate) Log::Info("DataSync", "DataSync failed: " + ToJson(error).Dump());
        done(isUpToDate);
    };
    writeManager.WhenIdle([=, this] {
        WriteDataOnServer(
            false, [done] { done(true); }, onFailure);
    });
}

void ReadWriteManager::WriteAllDataToServer(Action<bool> done) {
    writeManager.WhenIdle([this, done] {
        writeManager.WriteAllDataToServer([done] { done(true); }, [done] { done(false); });
    });
}

void ReadWriteManager::ReadUserOrFriendData(const std::string& playerId,
                                            const std::vector<std::string>& keys,
                                            Action<const CloudValues&> success, OnFailure failure) {
    const auto pass = [success](const UserDataResult& result) { success(result.userData); };
    if (!PlayerData::RetrieveUserData({.keys = keys, .playerId = playerId}, pass, failure)) {
        failure(GetErrorInfoForTheCode(ErrorCodes::NotExecuted));
    }
}

void ReadWriteManager::StartConflictCheck(Action<const ConflictResult&> success,
                                          OnFailure failure) {
    ReadUserOrFriendData(
        "", {DeviceInfoData::kKey, gameDataRecord.Key()},
        [success](const CloudValues& values) { success(ConflictResult::Of(values)); }, failure);
}

void ReadWriteManager::ReadAllDataFromServerWriteOnLocal(Action<bool> done) {
    const auto onRead = [this, done](const CloudValues& values) {
        Restore(values);
        done(true);
    };
    ReadUserOrFriendData("", {}, {this, onRead}, [done] { done(false); });
}

// The records, the owner's id and the upload that they came from are written as one. Killed before
// that, the device has no progress of its own, and the next launch restores again; killed after, it
// knows that its save is the cloud's.
void ReadWriteManager::Restore(const CloudValues& values) {
    CloudValues ordered;
    for (const auto& [key, text] : values) {
        if (key != gameDataRecord.Key()) ordered[key] = text;
    }
    if (const std::string* text = values.Find(gameDataRecord.Key()))
        ordered[gameDataRecord.Key()] = *text;

    // The records found lost are named to the player: those that the cloud brings back, and the
    // others, which it does not keep, and which the wipe below starts afresh.
    std::vector<std::string> restored, unrestored;
    for (const std::string& key : LocalDataStore::Main().LostKeys()) {
        (values.Find(key) ? restored : unrestored).push_back(key);
    }
    NoteRestore(restored, unrestored, values);

    backend::LoggedInPlayer().accountDataStatus = AccountDataStatus::LoggedIn;
    LocalDataStore::Main().ClearLocalData();
    {
        const Transaction restore;
        ServerToLocalDataMapping::WriteServerDataInLocalCache(ordered);
        MarkDataFetched();
        GameDataManager::SetRestoredUpload(ConflictResult::Of(values).serverDeviceData.hash);
    }
    ShowLossNotice();
    Flush({});
}

void ReadWriteManager::RestoreLostRecords(Action<bool> done) {
    const std::vector<std::string> lost = FindLostRecords();
    const std::vector<std::string> unkept = FindUnkeptLostRecords();
    if (lost.empty()) {
        TellOfLoss(unkept);
        return done(true);
    }
    const auto onRead = [lost, unkept, done](const CloudValues& values) {
        // Those that the cloud gives back are no longer lost; the rest are, for good.
        std::vector<std::string> restored, unrestored = unkept;
        for (const std::string& key : lost) {
            const std::string* text = values.Find(key);
            (text && !IsBlank(*text) ? restored : unrestored).push_back(key);
        }
        NoteRestore(restored, unrestored, values);
        {
            const Transaction restore;
            ServerToLocalDataMapping::WriteServerDataInLocalCache(values);
            // Bringing it back forgets its loss: one that is still lost was refused.
            std::vector<std::string> refused;
            for (const std::string& key : restored) {
                if (std::ranges::count(LocalDataStore::Main().LostKeys(), key) > 0)
                    refused.push_back(key);
            }
            NoteRestore({}, refused, {});
            for (const std::string& key : lost) LocalDataStore::Main().ForgetLoss(key);
            for (const std::string& key : unkept) LocalDataStore::Main().ForgetLoss(key);
        }
        ShowLossNotice();
        done(true);
    };
    ReadUserOrFriendData("", lost, onRead, [unkept, done] {
        TellOfLoss(unkept);
        done(false);
    });
}

void ReadWriteManager::ClearServerData() {
    PlayerData::RemoveAllDataForDataType(UserDataTypes::User, [] { Frame::RequestQuit(); }, {});
}

}  // namespace corvane::account
