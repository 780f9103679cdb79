/*
 * Journals analytics lines through `KeyFiles`, so that a kill between a step's saves and its
 * logging does not lose them. A step's lines enter with `Keep` and leave with `Send`; owed ones
 * enter with `Owe` and leave with `TakeOwed` or `Forgive`. Every method works on the one list in
 * memory, which goes out whole under a single key whenever a change is written.
 */
#include "game/persistence/store/Outbox.h"

#include <algorithm>

#include "engine/support/Clock.h"
#include "engine/support/Format.h"
#include "engine/support/Log.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/persistence/store/StoredType.h"
#include "platform/analytics/AnalyticsLog.h"

namespace corvane::persistence {

using namespace engine;

Outbox::Outbox(KeyFiles& files) : files(files), openedAt(Clock::UtcNow().UnixSeconds()) {
    Read();
    if (list.batches.empty()) return;
    for (const Batch& batch : list.batches)
        platform::AnalyticsLog::Send(batch.lines, batch.id, true);
    // Cleared only after the sends: a kill in between has the next launch send the same batches
    // under the same ids. `made` stays, so the count goes on.
    list.batches.clear();
    Write();
}

std::string Outbox::Keep(const Json& told, bool isStepWriting) {
    // The empty id tells `Send` that there is no batch to strike off.
    if (told.Size() == 0 || !isStepWriting) return "";
    std::string batch = NewBatchId();
    list.batches.push_back({.id = batch, .lines = told});
    Write();
    return batch;
}

void Outbox::Send(const Json& told, const std::string& batch) {
    if (told.Size() > 0) platform::AnalyticsLog::Send(told, batch);
    // Struck off with the next write: a kill before it only has the next launch find the batch
    // in the logs.
    if (!batch.empty() &&
        std::erase_if(list.batches, [&batch](const Batch& sent) { return sent.id == batch; }) > 0) {
        files.WriteLater(kKey, ToJson(list).Dump());
    }
}

void Outbox::Owe(const std::string& name, const Json& told) {
    if (told.Size() == 0) return;
    list.batches.push_back({.id = NewBatchId(), .owed = name, .lines = told});
    Write();
}

bool Outbox::IsOwed(const std::string& name) const {
    return std::ranges::any_of(list.batches,
                               [&name](const Batch& batch) { return batch.owed == name; });
}

std::vector<Json> Outbox::TakeOwed(const std::string& name) {
    std::vector<Json> owed;
    std::erase_if(list.batches, [&](const Batch& batch) {
        if (batch.owed != name) return false;
        owed.push_back(batch.lines);
        return true;
    });
    if (!owed.empty()) Write();
    return owed;
}

void Outbox::Forgive(const std::string& name) {
    if (std::erase_if(list.batches, [&name](const Batch& batch) { return batch.owed == name; }) >
        0) {
        Write();
    }
}

void Outbox::Reread() {
    // `Read` leaves `list` alone when nothing loads, so the forgotten step's batches would stay
    // without this.
    list = {};
    Read();
}

// Opened at 1700000000 with `made` at 4, this gives "1700000000.5". The raised count is only in
// memory until the caller writes the list.
std::string Outbox::NewBatchId() { return Format("{0}.{1}", openedAt, ++list.made); }

void Outbox::Read() {
    const auto loaded = files.Load(kKey, StoredType::Of<List>());
    if (loaded.value) list = *static_cast<List*>(loaded.value.get());
    if (loaded.isLost) Log::Error("DataStore", Format("Both copies of {0} are damaged", kKey));
}

void Outbox::Write() { files.Write(kKey, ToJson(list).Dump()); }

}  // namespace corvane::persistence
