/*
 * Uploads run as a small state machine around `running`: it is set in `Begin`, the front bunch
 * goes out in `SendNextBunch`, and each acceptance in `OnBunchAccepted` takes that bunch off and
 * sends the next. `End` is the one way out: it clears `running`, answers the caller, then lets the
 * waiting actions go. An upload asked for while another runs is refused, so a caller that would
 * rather wait goes through `WhenIdle`.
 */
#include "game/account/save/WriteManager.h"

#include "game/account/ErrorCodes.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/sync/DeviceInfoData.h"
#include "platform/cloud/Cloud.h"

namespace corvane::account {
namespace {

using namespace backend;
using persistence::DeviceInfoData;
using persistence::LocalDataStore;
using persistence::LocalToServerDataMapping;

/// The device record holds a credential and the profile an age, so both are private. They go last:
/// only an upload that got through whole claims the cloud save for this device.
std::deque<UpdateDataParameters> CreateBunches(const CloudValues& values) {
    std::deque<UpdateDataParameters> bunches;
    UpdateDataParameters last{.userDataPermission = UserDataPermission::Private};
    for (const auto& [key, text] : values) {
        if (key == persistence::profileRecord.Key()) {
            last.dataToUpdate[key] = text;
            continue;
        }
        // A full bunch starts a new one: were the limit 10, 23 public records would make bunches
        // of 10, 10 and 3, with the private one after them.
        if (bunches.empty() ||
            bunches.back().dataToUpdate.size() == PlayerData::kMaxKeyInSingleRequest) {
            bunches.push_back({.userDataPermission = UserDataPermission::Public});
        }
        bunches.back().dataToUpdate[key] = text;
    }
    last.dataToUpdate[DeviceInfoData::kKey] = ToJson(DeviceInfoData::GetUpdatedDeviceData()).Dump();
    bunches.push_back(last);
    return bunches;
}

}  // namespace

// What is uploaded is on the disk first: a kill can never leave the cloud ahead of the device.
void WriteManager::WriteDataOnServer(OnSuccess success, OnFailure failure) {
    LocalDataStore::Main().WhenOnDisk([this, success, failure] {
        // The pending keys are read inside the callback, so a record that changed before it runs
        // goes along too.
        Begin(LocalDataStore::Main().PendingKeys(), success, failure);
    });
}

void WriteManager::WriteAllDataToServer(OnSuccess success, OnFailure failure) {
    LocalDataStore::Main().WhenOnDisk([this, success, failure] {
        Begin(LocalToServerDataMapping::GetAllKeysForMappedData(), success, failure);
    });
}

void WriteManager::WhenIdle(Action<> action) { running ? waiting.push_back(action) : action(); }

void WriteManager::Begin(std::vector<std::string> keys, OnSuccess success, OnFailure failure) {
    if (running) return failure(GetErrorInfoForTheCode(ErrorCodes::AlreadyInProgress));
    // `CreateBunches` adds a fresh device record to every upload. Left among the keys, it would
    // count as something to upload even when no other record had changed.
    std::erase(keys, DeviceInfoData::kKey);
    const CloudValues values = LocalToServerDataMapping::ReadLocalDataToWriteOnServer(keys);
    if (values.empty()) return failure(GetErrorInfoForTheCode(ErrorCodes::NothingToUpload));

    running = Upload{platform::Cloud::PlayerId(), CreateBunches(values), {}, success, failure};
    // Values and revisions are taken in the same run, so each revision belongs to exactly the text
    // that is sent.
    for (const std::string& key : keys)
        running->revisions[key] = LocalDataStore::Main().Revision(key);
    SendNextBunch();
}

void WriteManager::SendNextBunch() {
    if (!running) return;
    Upload& upload = *running;
    if (upload.bunches.empty()) return End(std::nullopt);
    // After a change of player the rest would land in the wrong save.
    const bool isSent =
        upload.playerId == platform::Cloud::PlayerId() &&
        PlayerData::UpdatePlayerData(upload.bunches.front(), {this, &WriteManager::OnBunchAccepted},
                                     {this, [this](const ErrorInfo& error) { End(error); }});
    if (!isSent) End(GetErrorInfoForTheCode(ErrorCodes::NotExecuted));
}

void WriteManager::OnBunchAccepted() {
    if (!running || running->bunches.empty()) return;
    Upload& upload = *running;
    LocalDataStore& store = LocalDataStore::Main();
    std::vector<std::string> unchanged;
    for (const auto& [key, text] : upload.bunches.front().dataToUpdate) {
        // A record at revision 5 when sent and 6 by now was changed during the request. It stays
        // queued, and the newer value goes with a later upload.
        if (store.Revision(key) == upload.revisions[key]) unchanged.push_back(key);
    }
    store.UnMarkKeys(unchanged);
    upload.bunches.pop_front();
    SendNextBunch();
}

// No `Upload` with revisions is at hand here, so the text that the request carried is compared
// with what the device holds now. A key that the device no longer has, or holds with another text,
// stays in the queue.
void WriteManager::TakeLateAnswer(const platform::Cloud::LateAnswer& late) {
    if (!late.data || !late.request) return;
    std::vector<std::string> keys;
    for (const auto& [key, text] : (*late.request)["Data"].Members()) keys.push_back(key);
    persistence::CloudValues now = LocalToServerDataMapping::ReadLocalDataToWriteOnServer(keys);
    std::vector<std::string> unchanged;
    for (const auto& [key, text] : (*late.request)["Data"].Members()) {
        const auto held = now.find(key);
        if (held != now.end() && held->second == text.AsString()) unchanged.push_back(key);
    }
    LocalDataStore::Main().UnMarkKeys(unchanged);
}

void WriteManager::End(std::optional<ErrorInfo> error) {
    if (!running) return;
    // Moved out and reset before the answer, so that the callback may start the next upload
    // without being refused.
    const Upload ended = std::move(*running);
    running.reset();
    error ? ended.failure(*error) : ended.success();
    // Goes on until an action sets `running`; the others then wait for that upload to end. Each is
    // taken off before it is called, so a nested `End` can't run it twice.
    while (!running && !waiting.empty()) {
        const Action<> next = waiting.front();
        waiting.pop_front();
        next();
    }
}

}  // namespace corvane::account
