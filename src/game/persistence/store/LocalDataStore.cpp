#include "game/persistence/store/LocalDataStore.h"

#include <algorithm>
#include <functional>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Format.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/support/Preferences.h"
#include "engine/support/Strings.h"
#include "game/persistence/store/EncryptionUtility.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/persistence/store/Outbox.h"
#include "platform/analytics/AnalyticsLog.h"

namespace corvane::persistence {

using namespace engine;

namespace {

constexpr const char* kTag = "DataStore";
constexpr const char* kRegistryKey = "__list";
constexpr const char* kPendingKey = "__pendList";
constexpr const char* kLostKey = "__lostList";
/// Names the preferences among the lost records.
constexpr const char* kPreferencesKey = "preferences";
constexpr double kRetrySeconds = 5;

/// The one object that stands for a key as one type.
struct Cached {
    enum class State { Unread, Wiped, Current };

    const StoredType* type;
    std::shared_ptr<void> object;
    State state = State::Unread;
};

struct Entry {
    std::list<Cached> values;  // more than one only if a key is read as several types
    std::uint64_t revision = 0;
};

bool AddOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::ranges::count(keys, key) > 0) return false;
    keys.push_back(key);
    return true;
}

// Never destroyed at exit: whatever is torn down then may still save.
LocalDataStore* mainStore = nullptr;

void FlushMain() {
    if (mainStore) mainStore->Flush();
}

void RetryRefusedWrites() {
    if (mainStore && mainStore->IsHoldingSaves()) {
        // Saves held over a frame would be lost to a kill with all that came after them.
        Log::Error(kTag, "A transaction was left open at the end of a frame");
        while (mainStore->IsHoldingSaves()) mainStore->EndTogether(true);
    }
    // The frame's saves go to the disk together, and the next frame goes on meanwhile.
    if (mainStore) mainStore->ReleaseWrites();
    static double nextTry = 0;
    if (!mainStore || Clock::RealTime() < nextTry) return;
    nextTry = Clock::RealTime() + kRetrySeconds;
    mainStore->RetryRefused();
}

void TakeWritten() {
    if (mainStore) mainStore->TakeWritten();
}

// Last of the frame's end, so that the disk's thread takes the whole frame's saves, and writes
// while nothing else of the frame runs.
const FrameHook retryHook(Phase::End, &RetryRefusedWrites, 100);
// What waited for the disk goes on at the frame's start, in the frame's order of things.
const FrameHook writtenHook(Phase::Input, &TakeWritten);

}  // namespace

struct LocalDataStore::Contents {
    /// What is to happen once the saves of a transaction are on disk, with the depth that asked.
    struct Waiting {
        int depth;
        std::function<void()> action;
        bool isForTheDisk = false;        ///< waits, further, for the step to be on the disk
        std::function<void()> refused{};  ///< for the disk: runs if it refuses the step
    };

    explicit Contents(const std::string& basePath) : files(basePath) {
        const bool isRegistryWhole = ReadList(kRegistryKey, registry);
        ReadList(kPendingKey, pending);
        ReadList(kLostKey, lost);
        files.OnLoss([this](const std::vector<std::string>& keys) { NoteLoss(keys); });
        // Records that this launch may never read are mended, or found lost, now all the same.
        files.MendAll();
        if (!isRegistryWhole) RebuildRegistry();
        NoteVanished();
        outbox.emplace(files);
    }

    /// False, and logged, if the list was there and is lost with its copy.
    template <class List>
    bool ReadList(const char* key, List& list) {
        const auto loaded = files.Load(key, StoredType::Of<List>());
        if (loaded.value) list = *static_cast<List*>(loaded.value.get());
        if (loaded.isLost) Log::Error(kTag, Format("Both copies of {0} are damaged", key));
        return !loaded.isLost;
    }
    void WriteList(const char* key, const auto& list) { files.Write(key, ToJson(list).Dump()); }

    /// Written before any file of theirs is moved, and at once even in a transaction: a kill in
    /// between then ends in the same restore and the same word to the player.
    void NoteLoss(const std::vector<std::string>& keys) {
        bool isMoreLost = false;
        for (const std::string& key : keys) {
            if (!key.starts_with("__")) isMoreLost = AddOnce(lost, key) || isMoreLost;
        }
        if (isMoreLost) files.WriteAtOnce(kLostKey, ToJson(lost).Dump());
    }

    /// Records that the list names and whose files are both gone (deleted, or renamed) are lost
    /// as the damaged ones are: a fresh start would pass for the player's own.
    void NoteVanished() {
        std::vector<std::string> vanished;
        for (const auto& [key, isEncrypted] : registry) {
            if (!key.starts_with("__") && !files.Has(key) && std::ranges::count(lost, key) == 0)
                vanished.push_back(key);
        }
        if (vanished.empty()) return;
        Log::Error(kTag,
                   Format("{0} is gone with its copy; it starts afresh", Join(vanished, ", ")));
        NoteLoss(vanished);
    }

    void RebuildRegistry() {
        registry.clear();
        for (const std::string& key : files.Keys()) registry[key] = files.HasInnerLayer(key);
        for (const std::string& key : lost) {
            if (!registry.contains(key)) registry[key] = true;
        }
        Log::Warning(
            kTag, Format("The list of records is made anew from their {0} files", registry.size()));
        WriteList(kRegistryKey, registry);
    }

    Cached& CachedFor(const std::string& key, const StoredType& type) {
        auto& values = entries[key].values;
        for (Cached& cached : values) {
            if (cached.type->id == type.id) return cached;
        }
        return values.emplace_back(Cached{&type, type.make()});
    }

    KeyFiles::Loaded Load(const std::string& key, const StoredType& type) {
        if (entries[key].values.size() == 1) return files.Load(key, type);

        // The key is in use as another type, so a misfit here is no sign of damage.
        try {
            const auto text = files.TextOf(key);
            return {text ? type.FromText(*text) : nullptr};
        } catch (const std::exception& error) {
            Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
            return {type.make()};
        }
    }

    /// Hands what waits for a request to the disk, before the request that leaves: as lone saves,
    /// written at once inside a step, which would hold them past the request.
    void WriteForARequest() {
        for (const auto& [key, text] : std::exchange(forARequest, {})) {
            if (files.IsHolding()) {
                files.WriteAtOnce(key, text);
            } else {
                files.Write(key, text);
            }
        }
        forAStep.clear();
    }

    /// What waits for a request and was made in this frame goes with the step that ends now.
    void JoinStep() {
        for (const std::string& key : std::exchange(forAStep, {})) {
            if (const std::string* text = forARequest.Find(key)) files.Write(key, *text);
            forARequest.erase(key);
        }
    }

    KeyFiles files;
    std::unordered_map<std::string, Entry> entries;
    OrderedMap<std::string, bool> registry;
    std::vector<std::string> pending;
    std::vector<std::string> lost;
    std::optional<Outbox> outbox;
    /// The texts of saves that wait for the next request (`waitsForARequest`)...
    OrderedMap<std::string, std::string> forARequest;
    /// ...those of them made in this frame, which join a step that ends in it: an answer's
    /// strike then goes with the step that saves what the answer brings.
    std::unordered_set<std::string> forAStep;
    /// How many transactions are open, and what waits for the outermost one to be written.
    int depth = 0;
    std::vector<Waiting> waiting;
    /// What waits for the next step that saves something, to be written with it.
    std::vector<std::function<void()>> beforeNextStep;
    std::vector<Waiting> beforeWrite;
};

LocalDataStore& LocalDataStore::Main() {
    if (!mainStore) {
        static const Action<> flush = &FlushMain;
        Frame::Quitting().Add(flush);
        mainStore = new LocalDataStore(Paths::Data());
        SetWritesBehind(
            [](std::function<void()> write) {
                if (!mainStore) return write();
                mainStore->WriteBehind(std::move(write));
            },
            [] {
                if (mainStore) mainStore->WaitForDisk();
            });
        // The flags beside the records are told of with them, once cloud save has answered.
        if (Preferences::WasLost()) {
            mainStore->contents->NoteLoss({kPreferencesKey});
            Preferences::ForgetLoss();
        }
    }
    return *mainStore;
}

void LocalDataStore::CloseMain() { delete std::exchange(mainStore, nullptr); }

void LocalDataStore::RequireShape(const std::string& key,
                                  bool (*isWhole)(const std::string& text)) {
    KeyFiles::RequireShape(key, isWhole);
}

void LocalDataStore::Declare(const std::string& key, const StoredType& type) {
    KeyFiles::Declare(key, type);
}

void LocalDataStore::NameOwnerKey(const std::string& key) { KeyFiles::NameOwnerKey(key); }

LocalDataStore::LocalDataStore(const std::string& basePath)
    : contents(std::make_unique<Contents>(basePath)) {}

LocalDataStore::~LocalDataStore() { Flush(); }

void* LocalDataStore::Get(const std::string& key, const StoredType& type,
                          const void* defaultValue) {
    Cached& cached = contents->CachedFor(key, type);
    void* object = cached.object.get();
    if (cached.state == Cached::State::Current) return object;

    const auto loaded =
        cached.state == Cached::State::Wiped ? KeyFiles::Loaded{} : contents->Load(key, type);
    cached.state = Cached::State::Current;
    if (const void* value = loaded.value ? loaded.value.get() : defaultValue) {
        type.codec.copy(object, value);
    }
    if (loaded.isLost) {
        if (AddOnce(contents->lost, key)) contents->WriteList(kLostKey, contents->lost);
    } else if (!loaded.value && std::ranges::count(contents->lost, key) == 0) {
        // A lost one is not saved as new: its default would pass for the player's own.
        Set(key, type, object, {});
    }
    return object;
}

bool LocalDataStore::Set(const std::string& key, const StoredType& type, const void* value,
                         SaveOptions options) {
    if (!SafeJoin("", key)) {
        Log::Error(kTag, "The key " + key + " leads out of the store");
        return false;
    }
    Entry& entry = contents->entries[key];
    Cached& cached = contents->CachedFor(key, type);
    if (value != cached.object.get()) type.codec.copy(cached.object.get(), value);
    for (Cached& other : entry.values) other.state = Cached::State::Unread;
    cached.state = Cached::State::Current;
    ++entry.revision;

    // Queued first: a kill in between then costs a needless upload, not a missed one.
    SyncableData* syncable = type.asSyncable(cached.object.get());
    if (syncable && options.willAddInPendingList) {
        syncable->lastModifiedTime = Clock::UtcNow().UnixSeconds();
        ++syncable->timesSaved;
        if (AddOnce(contents->pending, key)) contents->WriteList(kPendingKey, contents->pending);
    }
    std::string text = type.ToText(cached.object.get());
    if (options.shouldEncrypt) text = EncryptionUtility::Encrypt(text);
    // Only a key that the list already names waits: else the list could name it with no file.
    const bool isListed = contents->registry.contains(key);
    if (options.waitsForARequest && contents->depth == 0 && isListed) {
        contents->forARequest[key] = std::move(text);
        contents->forAStep.insert(key);
        return true;
    }
    contents->forARequest.erase(key);
    contents->forAStep.erase(key);
    const bool isWritten = contents->files.Write(key, text);
    // Listed after its file: a key that the list names with no file is a loss. Whether the file
    // has the inner layer is the list's note, which no reading needs (a file is read with it or
    // without), so a change of it alone waits for the list's next writing: a record whose
    // default a read saved plain costs no writing of the list at its first save of its own.
    if (bool* hasInnerLayer = contents->registry.Find(key)) {
        *hasInnerLayer = options.shouldEncrypt;
    } else {
        contents->registry[key] = options.shouldEncrypt;
        contents->WriteList(kRegistryKey, contents->registry);
    }
    return isWritten;
}

bool LocalDataStore::HasKey(const std::string& key) const {
    // A lost record was saved once, though its files are gone.
    return contents->files.Has(key) || std::ranges::count(contents->lost, key) > 0;
}

std::optional<std::string> LocalDataStore::StoredText(const std::string& key) const {
    if (const std::string* text = contents->forARequest.Find(key)) {
        return EncryptionUtility::Decrypt(*text).value_or(*text);
    }
    return contents->files.TextOf(key);
}

void LocalDataStore::ClearLocalData() {
    contents->forARequest.clear();
    contents->forAStep.clear();
    contents->files.Clear();
    contents->registry.clear();
    contents->pending.clear();
    contents->lost.clear();
    for (auto& [key, entry] : contents->entries) {
        ++entry.revision;
        for (Cached& cached : entry.values) {
            cached.type->codec.copy(cached.object.get(), cached.type->make().get());
            cached.state = Cached::State::Wiped;
        }
    }
}

const std::vector<std::string>& LocalDataStore::PendingKeys() const { return contents->pending; }

void LocalDataStore::UnMarkKeys(const std::vector<std::string>& keys) {
    const std::vector<std::string> uploaded = keys;  // they may be the pending list itself
    const auto wasUploaded = [&](const std::string& key) {
        return std::ranges::count(uploaded, key);
    };
    if (std::erase_if(contents->pending, wasUploaded) == 0) return;
    if (contents->depth > 0) return contents->WriteList(kPendingKey, contents->pending);
    // Struck off with the next step, or as the game quits: a kill before then only uploads those
    // records again, as one between the cloud taking them and this answer would. Written alone,
    // the queue, which the last step's journal names, would first have the journal emptied on
    // the disk.
    contents->files.WriteLater(kPendingKey, ToJson(contents->pending).Dump());
}

std::uint64_t LocalDataStore::Revision(const std::string& key) const {
    const auto found = contents->entries.find(key);
    return found == contents->entries.end() ? 0 : found->second.revision;
}

const std::vector<std::string>& LocalDataStore::LostKeys() const { return contents->lost; }

void LocalDataStore::ForgetLoss(const std::string& key) {
    if (std::erase(contents->lost, std::string(key)) == 0) return;
    contents->WriteList(kLostKey, contents->lost);
    // Told of, it starts afresh: never saved since, it is no loss at the next launch.
    if (!contents->files.TextOf(key) && contents->registry.erase(key))
        contents->WriteList(kRegistryKey, contents->registry);
}

bool LocalDataStore::Flush() {
    contents->WriteForARequest();
    return contents->files.Flush();
}

void LocalDataStore::RetryRefused() { contents->files.Retry(); }

void LocalDataStore::TakeWritten() { contents->files.TakeWritten(); }

void LocalDataStore::WaitForDisk() { contents->files.WaitForDisk(); }

void LocalDataStore::ReleaseWrites() {
    contents->forAStep.clear();
    contents->files.Release();
}

void LocalDataStore::Settle() {
    contents->WriteForARequest();
    contents->files.WaitForDisk();
}

std::function<bool()> LocalDataStore::SettleBehind() {
    contents->WriteForARequest();
    const std::uint64_t number = contents->files.SettleBehind();
    // Through the main store as it is asked: one closed since has nothing on its way.
    return [this, number] { return this != mainStore || contents->files.IsSettled(number); };
}

void LocalDataStore::WriteBehind(std::function<void()> write) {
    contents->files.WriteBehind(std::move(write));
}

void LocalDataStore::WhenOnDisk(std::function<void()> action) {
    if (contents->depth == 0 && !contents->files.IsWriting()) {
        // The folders of the lone saves are flushed by the disk's thread, and the frames go on.
        contents->files.SettleBehind();
        return contents->files.WhenWritten(std::move(action));
    }
    // Saves made meanwhile may still be on their way, so it looks again.
    auto again = [this, action = std::move(action)]() mutable { WhenOnDisk(std::move(action)); };
    if (contents->depth > 0) return AfterCommit(std::move(again));
    contents->files.WhenWritten(std::move(again));
}

// What is told meanwhile leaves with the saves, or not at all.
void LocalDataStore::BeginTogether() {
    contents->files.Begin();
    platform::AnalyticsLog::Hold();
    ++contents->depth;
}

bool LocalDataStore::EndTogether(bool isKept) {
    auto& beforeWrite = contents->beforeWrite;
    if (isKept && contents->depth == 1) {
        // Still inside the step: what these save and tell is its own, and may ask for more.
        while (!beforeWrite.empty()) {
            for (auto ready = std::exchange(beforeWrite, {}); auto& entry : ready) {
                engine::Guard(kTag, entry.action);
            }
        }
        if (contents->files.IsHoldingWrites()) {
            for (auto& action : std::exchange(contents->beforeNextStep, {})) {
                engine::Guard(kTag, action);
            }
        }
    }
    const int ending = contents->depth--;
    auto& waiting = contents->waiting;
    if (isKept) {
        for (auto& entry : beforeWrite) entry.depth = std::min(entry.depth, ending - 1);
        // What was told joins the saves, so that a kill after they are on disk still tells it.
        const Json told = platform::AnalyticsLog::Release(true);
        // What waits for a request goes with the step's saves, in its one writing.
        if (ending == 1 && contents->files.IsHoldingWrites()) contents->JoinStep();
        const std::string batch = contents->outbox->Keep(told, contents->files.IsHoldingWrites());
        const bool isWritten = contents->files.Commit();
        // An inner step hands what waits on it to the one around it; the outermost lets it go.
        for (auto& entry : waiting) entry.depth = std::min(entry.depth, ending - 1);
        // Its lines reach the logs once the step is on the disk, and the frames go on meanwhile.
        contents->files.WhenWritten([this, told, batch] { contents->outbox->Send(told, batch); });
        if (ending == 1) {
            // What asks the services goes on at once, and its request waits for the disk as it
            // leaves (`Http::BeforeEachSend`); what the step shows waits for the disk to keep it.
            // The step is kept whatever they do: one that throws is logged and the rest still go.
            for (auto ready = std::exchange(waiting, {}); auto& entry : ready) {
                if (entry.isForTheDisk) {
                    OnceSaved(std::move(entry.action), std::move(entry.refused));
                } else {
                    engine::Guard(kTag, entry.action);
                }
            }
        }
        return isWritten;
    }
    std::erase_if(waiting, [ending](const auto& entry) { return entry.depth >= ending; });
    std::erase_if(beforeWrite, [ending](const auto& entry) { return entry.depth >= ending; });
    platform::AnalyticsLog::Release(false);
    for (const std::string& key : contents->files.Abandon()) {
        if (key == kRegistryKey) contents->ReadList(kRegistryKey, contents->registry = {});
        if (key == kPendingKey) contents->ReadList(kPendingKey, contents->pending = {});
        if (key == kLostKey) contents->ReadList(kLostKey, contents->lost = {});
        if (key == Outbox::kKey) contents->outbox->Reread();
        for (Cached& cached : contents->entries[key].values) {
            if (cached.state == Cached::State::Current) cached.state = Cached::State::Unread;
        }
    }
    return true;
}

bool LocalDataStore::IsHoldingSaves() const { return contents->files.IsHolding(); }

void LocalDataStore::AfterCommit(std::function<void()> action) {
    if (contents->depth == 0) return action();
    contents->waiting.push_back({contents->depth, std::move(action)});
}

void LocalDataStore::BeforeNextStep(std::function<void()> action) {
    contents->beforeNextStep.push_back(std::move(action));
}

void LocalDataStore::OnceSaved(std::function<void()> action, std::function<void()> refused) {
    if (contents->depth > 0) {
        return contents->waiting.push_back(
            {contents->depth, std::move(action), true, std::move(refused)});
    }
    std::function<void()> onRefusal;
    if (refused) onRefusal = [refused = std::move(refused)] { engine::Guard(kTag, refused); };
    contents->files.WhenKept([action = std::move(action)] { engine::Guard(kTag, action); },
                             std::move(onRefusal));
}

void AfterCommit(std::function<void()> action) {
    LocalDataStore::Main().AfterCommit(std::move(action));
}

void OnceSaved(std::function<void()> action, std::function<void()> refused) {
    LocalDataStore::Main().OnceSaved(std::move(action), std::move(refused));
}

bool LocalDataStore::BeforeCommit(std::function<void()> action) {
    if (contents->depth == 0) return false;
    contents->beforeWrite.push_back({contents->depth, std::move(action)});
    return true;
}

void LocalDataStore::Owe(const std::string& name, const std::function<void()>& tell) {
    platform::AnalyticsLog::Hold();
    tell();
    contents->outbox->Owe(name, platform::AnalyticsLog::Take());
}

void LocalDataStore::Settle(const std::string& name) {
    if (!contents->outbox->IsOwed(name)) return;
    // As a step of its own, whose batch takes the owed lines' place on the disk.
    BeginTogether();
    for (const Json& lines : contents->outbox->TakeOwed(name)) platform::AnalyticsLog::Tell(lines);
    EndTogether(true);
}

void LocalDataStore::Forgive(const std::string& name) { contents->outbox->Forgive(name); }

}  // namespace corvane::persistence
