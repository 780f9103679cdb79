#include "game/persistence/store/KeyFiles.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/reflect/ValueError.h"
#include "engine/signals/SignalManager.h"
#include "engine/support/Format.h"
#include "engine/support/Json.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"
#include "game/persistence/store/EncryptionUtility.h"

namespace corvane::persistence {

using namespace engine;
using Copy = LocalFileDataStore::Copy;

namespace {

constexpr const char* kTag = "DataStore";
/// Lies among the records' files, so that a wipe takes it with them.
constexpr const char* kJournalKey = "__journal";

std::unordered_map<std::string, KeyFiles::TextRule>& Shapes() {
    static std::unordered_map<std::string, KeyFiles::TextRule> shapes;
    return shapes;
}

std::string WithoutInnerLayer(const std::string& text) {
    return EncryptionUtility::Decrypt(text).value_or(text);
}

// Off until what the game does beside its saves in the same frame (its requests, its own files,
// what analytics hears) waits for them too: the kill sweeps find it ahead of the disk otherwise.
bool isInBackground = false;

}  // namespace

/// The disk's own thread, and what it has still to write.
struct KeyFiles::Writer {
    struct Job {
        std::uint64_t number = 0;
        OrderedMap<std::string, std::string> texts;
    };

    explicit Writer(const LocalFileDataStore& files) : files(files) {}
    ~Writer() {
        {
            const std::lock_guard hold(lock);
            isStopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Start() {
        if (isInBackground) thread = std::thread([this] { Run(); });
    }

    std::uint64_t Queue(OrderedMap<std::string, std::string> texts) {
        std::unique_lock hold(lock);
        const std::uint64_t number = ++queued;
        for (const auto& [key, text] : texts) onTheWay[key] = {number, text};
        jobs.push_back({number, std::move(texts)});
        if (!thread.joinable()) {
            hold.unlock();
            WriteNext();
        } else {
            wake.notify_one();
        }
        return number;
    }

    void Run() {
        std::unique_lock hold(lock);
        while (true) {
            wake.wait(hold, [this] { return isStopping || !jobs.empty(); });
            if (jobs.empty()) return;  // what was asked for is written before it stops
            hold.unlock();
            WriteNext();
            hold.lock();
        }
    }

    /// Every job that waits, as one, with whatever the disk refused before them, older first:
    /// steps that came while the disk was busy share its flushes, and land in their order.
    void WriteNext() {
        Job job;
        OrderedMap<std::string, std::string> all;
        {
            const std::lock_guard hold(lock);
            all = unwritten;
            for (; !jobs.empty(); jobs.pop_front()) {
                job.number = jobs.front().number;
                for (auto& [key, text] : jobs.front().texts) job.texts[key] = std::move(text);
            }
        }
        for (const auto& [key, text] : job.texts) all[key] = text;
        const std::vector<bool> written = WriteTogether(all);
        {
            const std::lock_guard hold(lock);
            std::size_t i = 0;
            for (const auto& [key, text] : all) {
                if (written[i++]) {
                    unwritten.erase(key);
                    continue;
                }
                unwritten[key] = text;
                if (!std::exchange(isRefused, true)) isNewlyRefused = true;
            }
            isRefused = isRefused && !unwritten.empty();
            for (const auto& [key, text] : job.texts) {
                const auto found = onTheWay.find(key);
                if (found != onTheWay.end() && found->second.first <= job.number) {
                    onTheWay.erase(found);
                }
            }
            done = job.number;
        }
        idle.notify_all();
    }

    /// Through the journal if they are more than one, or if a journal on the disk may hold an
    /// older text of the key and would put it back.
    std::vector<bool> WriteTogether(const OrderedMap<std::string, std::string>& all) {
        std::vector<std::pair<std::string, std::string>> texts(all.begin(), all.end());
        if (texts.empty()) return {};
        if (texts.size() == 1 && !isJournalOpen) {
            // The last journal was emptied without waiting for the disk, and a power cut could
            // bring it back over this write.
            if (!isJournalEmptied) isJournalEmptied = files.WriteInPlace(kJournalKey, "");
            if (isJournalEmptied) return WriteEach(texts);
        }
        Json journal = Json::Object();
        for (const auto& [key, text] : texts) journal[key] = text;
        if (!files.WriteInPlace(kJournalKey, journal.Dump())) {
            return std::vector<bool>(texts.size(), false);
        }
        isJournalOpen = true;
        isJournalEmptied = false;
        const std::vector<bool> written = WriteEach(texts);
        if (std::ranges::all_of(written, [](bool isWritten) { return isWritten; })) EmptyJournal();
        return written;
    }

    /// The files share the flushes of their folder; each one's copy follows it.
    std::vector<bool> WriteEach(const std::vector<std::pair<std::string, std::string>>& texts) {
        const std::vector<bool> written = files.WriteAll(texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (written[i]) files.BackUp(texts[i].first);
        }
        return written;
    }

    /// Its texts are all in their files, which are on the disk: a journal that a power cut
    /// brings back puts them there again.
    void EmptyJournal() { isJournalOpen = !files.Empty(kJournalKey); }

    void Replay() {
        const auto raw = files.GetKeysRawData(kJournalKey);
        if (!raw) return;
        // An empty file is a journal emptied; anything else that stands in its place is damage.
        if (!files.HasData(kJournalKey)) {
            isJournalEmptied = false;  // by a kill, perhaps, before the disk had it
            return;
        }
        const auto journal = raw->wasEnciphered ? Json::TryParse(raw->text) : std::nullopt;
        if (!journal || !journal->IsObject()) {
            Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
            files.SetAside(kJournalKey, Copy::Main);
            return;
        }
        Log::Warning(kTag,
                     Format("Finishing {0} saves that were cut short", journal->Members().size()));
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& [key, text] : journal->Members()) {
            if (text.IsString()) texts.emplace_back(key, text.AsString());
        }
        isJournalOpen = true;
        const std::vector<bool> written = WriteEach(texts);
        if (std::ranges::all_of(written, [](bool isWritten) { return isWritten; })) {
            isJournalOpen = !files.WriteInPlace(kJournalKey, "");
            isJournalEmptied = !isJournalOpen;
        }
    }

    const LocalFileDataStore& files;
    std::thread thread;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    // Under the lock:
    std::deque<Job> jobs;
    /// The newest text of each key in a job not yet done, and that job's number.
    std::unordered_map<std::string, std::pair<std::uint64_t, std::string>> onTheWay;
    /// What the disk refused, to be written with the next job.
    OrderedMap<std::string, std::string> unwritten;
    std::uint64_t queued = 0;
    std::uint64_t done = 0;
    bool isStopping = false;
    bool isRefused = false;
    bool isNewlyRefused = false;
    // The thread's own:
    /// Some of the journal's texts may not be in their files yet.
    bool isJournalOpen = false;
    /// The journal's emptying is on the disk.
    bool isJournalEmptied = true;
};

void KeyFiles::WriteInBackground(bool isOn) { isInBackground = isOn; }

void KeyFiles::RequireShape(const std::string& key, TextRule isWhole) { Shapes()[key] = isWhole; }

KeyFiles::KeyFiles(const std::string& basePath)
    : files(basePath), writer(std::make_unique<Writer>(files)) {
    writer->Replay();
    writer->Start();
}

KeyFiles::~KeyFiles() = default;

bool KeyFiles::CouldBeWhole(const std::optional<LocalFileDataStore::RawData>& raw) {
    if (!raw) return false;
    if (raw->wasEnciphered) return true;
    return !IsBlank(raw->text) && Json::TryParse(raw->text).has_value();
}

std::vector<std::string> KeyFiles::MendAll() {
    std::vector<std::string> lost;
    for (const std::string& key : Keys()) {
        const auto main = files.GetKeysRawData(key);
        const auto backup = files.GetKeysRawData(key, Copy::Backup);
        const bool isMainWhole = CouldBeWhole(main);
        if (isMainWhole && CouldBeWhole(backup)) continue;
        if (isMainWhole) {
            // As a kill in the middle of a copy leaves it: the file stands whole.
            Log::Info(kTag, "The backup of " + key + " is made anew");
            files.BackUp(key);
        } else if (CouldBeWhole(backup)) {
            Log::Warning(kTag, "Restored " + key + " from its backup");
            if (main) files.SetAside(key, Copy::Main);
            Write(key, backup->text);
        } else {
            Log::Error(kTag, "Both copies of " + key + " are damaged; it starts afresh");
            lost.push_back(key);
        }
    }
    if (!lost.empty() && noteLoss) noteLoss(lost);
    for (const std::string& key : lost) {
        files.SetAside(key, Copy::Main);
        files.SetAside(key, Copy::Backup);
        present.insert(key);  // lost, which is not the same as never saved
    }
    return lost;
}

std::vector<std::string> KeyFiles::Keys() const {
    std::vector<std::string> keys = files.Keys();
    // The store's own lists are read as it opens, and mended then.
    std::erase_if(keys, [](const std::string& key) { return key.starts_with("__"); });
    return keys;
}

bool KeyFiles::Has(const std::string& key) const {
    if (held.contains(key) || later.contains(key) || present.contains(key) || Unfinished(key)) {
        return true;
    }
    // An emptied file, or a copy that a kill in the middle of a repair left alone, is a record
    // still: reading it mends it or tells of its loss.
    if (!files.HasFile(key) && !files.HasFile(key, Copy::Backup)) return false;
    present.insert(key);
    return true;
}

bool KeyFiles::HasInnerLayer(const std::string& key) const {
    const auto raw = files.GetKeysRawData(key);
    return raw && EncryptionUtility::Decrypt(raw->text).has_value();
}

std::optional<std::string> KeyFiles::TextOf(const std::string& key) const {
    if (const auto* text = held.Find(key)) return WithoutInnerLayer(*text);
    if (const auto* text = later.Find(key)) return WithoutInnerLayer(*text);
    if (const auto text = Unfinished(key)) return WithoutInnerLayer(*text);
    const auto raw = files.GetKeysRawData(key);
    return raw ? std::optional(WithoutInnerLayer(raw->text)) : std::nullopt;
}

KeyFiles::Loaded KeyFiles::Load(const std::string& key, const StoredType& type) {
    // Newer than the file, and written by this store.
    const auto unfinished = Unfinished(key);
    const std::string* newest[] = {held.Find(key), later.Find(key),
                                   unfinished ? &*unfinished : nullptr};
    for (const std::string* text : newest) {
        if (!text) continue;
        try {
            return {Decode(key, {*text, true}, type)};
        } catch (const std::exception& error) {
            Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
            return {type.make()};
        }
    }
    const auto raw = files.GetKeysRawData(key);
    // Only a kill in the middle of a repair leaves a backup on its own.
    if (!raw) return files.GetKeysRawData(key, Copy::Backup) ? Recover(key, type) : Loaded{};
    try {
        return {Decode(key, *raw, type)};
    } catch (const std::exception& error) {
        Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
    }
    return Recover(key, type);
}

std::shared_ptr<void> KeyFiles::Decode(const std::string& key,
                                       const LocalFileDataStore::RawData& raw,
                                       const StoredType& type) {
    // A plain file is welcome if it parses; but anything at all would pass for a text.
    if (!raw.wasEnciphered && (type.form == StoredType::Form::Text || IsBlank(raw.text))) {
        throw ValueError("the file does not decipher");
    }
    const std::string text = WithoutInnerLayer(raw.text);
    const auto rule = Shapes().find(key);
    if (type.form == StoredType::Form::Text && rule != Shapes().end() && !rule->second(text)) {
        throw ValueError("not of the record's shape");
    }
    return IsBlank(text) ? nullptr : type.FromText(text);
}

KeyFiles::Loaded KeyFiles::Recover(const std::string& key, const StoredType& type) {
    // The file is moved only once its copy has answered for it.
    const auto backup = files.GetKeysRawData(key, Copy::Backup);
    try {
        if (!backup || !backup->wasEnciphered) throw ValueError("there is none that deciphers");
        const auto value = Decode(key, *backup, type);
        files.SetAside(key, Copy::Main);
        Write(key, backup->text);
        Log::Warning(kTag, "Restored " + key + " from its backup");
        return {value};
    } catch (const std::exception& error) {
        Log::Error(kTag, "No usable backup of " + key + ": " + error.what());
    }
    return SetAsideLost(key);
}

KeyFiles::Loaded KeyFiles::SetAsideLost(const std::string& key) {
    if (noteLoss) noteLoss({key});
    files.SetAside(key, Copy::Main);
    files.SetAside(key, Copy::Backup);
    present.erase(key);
    return {nullptr, true};
}

std::optional<std::string> KeyFiles::Unfinished(const std::string& key) const {
    const std::lock_guard hold(writer->lock);
    if (const auto found = writer->onTheWay.find(key); found != writer->onTheWay.end()) {
        return found->second.second;
    }
    if (const auto* text = writer->unwritten.Find(key)) return *text;
    return std::nullopt;
}

void KeyFiles::Queue(OrderedMap<std::string, std::string> texts) {
    // What waited for a write goes first, as the older.
    auto all = std::exchange(later, {});
    for (auto& [key, text] : texts) all[key] = std::move(text);
    for (const auto& [key, text] : all) present.insert(key);
    writer->Queue(std::move(all));
    if (!writer->thread.joinable()) TakeWritten();
}

bool KeyFiles::Write(const std::string& key, const std::string& text) {
    if (depth > 0) {
        held[key] = text;
        return true;
    }
    Queue({{key, text}});
    const std::lock_guard hold(writer->lock);
    return !writer->unwritten.contains(key);
}

bool KeyFiles::WriteAtOnce(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    Queue({{key, text}});
    WaitForDisk();
    const std::lock_guard hold(writer->lock);
    return !writer->unwritten.contains(key);
}

void KeyFiles::WriteLater(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    later[key] = text;
}

bool KeyFiles::Flush() {
    Retry();
    if (!later.empty()) Queue({});
    WaitForDisk();
    TakeWritten();
    const std::lock_guard hold(writer->lock);
    return writer->unwritten.empty();
}

void KeyFiles::Retry() {
    bool isAnyRefused = false;
    {
        const std::lock_guard hold(writer->lock);
        isAnyRefused = !writer->unwritten.empty() && writer->done == writer->queued;
    }
    if (isAnyRefused) Queue({});
}

void KeyFiles::Clear() {
    WaitForDisk();
    {
        const std::lock_guard hold(writer->lock);
        writer->unwritten.clear();
        writer->isRefused = false;
        writer->isJournalOpen = false;
        writer->isJournalEmptied = true;
    }
    later.clear();
    held.clear();
    for (auto& texts : heldBefore) texts.clear();
    present.clear();
    files.ClearLocalData();
}

void KeyFiles::WhenWritten(std::function<void()> action) {
    if (waiting.empty() && !IsWriting()) return action();
    const std::lock_guard hold(writer->lock);
    waiting.emplace_back(writer->queued, std::move(action));
}

bool KeyFiles::IsWriting() const {
    const std::lock_guard hold(writer->lock);
    return writer->done < writer->queued;
}

void KeyFiles::TakeWritten() {
    std::uint64_t done = 0;
    bool isNewlyRefused = false;
    {
        const std::lock_guard hold(writer->lock);
        done = writer->done;
        isNewlyRefused = std::exchange(writer->isNewlyRefused, false);
    }
    // Out of the writer's way: it may be in the middle of anything.
    if (isNewlyRefused) DelayedFire(CannotSaveSignal{}, 0);
    const auto ready =
        std::ranges::find_if(waiting, [done](const auto& entry) { return entry.first > done; });
    std::vector<std::function<void()>> actions;
    for (auto entry = waiting.begin(); entry != ready; ++entry) {
        actions.push_back(std::move(entry->second));
    }
    waiting.erase(waiting.begin(), ready);
    for (const auto& action : actions) action();
}

void KeyFiles::WaitForDisk() {
    std::unique_lock hold(writer->lock);
    writer->idle.wait(hold, [this] { return writer->done == writer->queued; });
}

void KeyFiles::Begin() {
    if (depth++ > 0) heldBefore.push_back(held);
}

bool KeyFiles::Commit() {
    if (depth == 0) return true;
    if (--depth > 0) {
        heldBefore.pop_back();
        return true;
    }
    auto texts = std::exchange(held, {});
    if (!texts.empty()) Queue(std::move(texts));
    const std::lock_guard hold(writer->lock);
    return !writer->isRefused;
}

std::vector<std::string> KeyFiles::Abandon() {
    if (depth == 0) return {};
    std::vector<std::string> keys;
    if (--depth > 0) {
        auto before = std::move(heldBefore.back());
        heldBefore.pop_back();
        for (const auto& [key, text] : held) {
            const std::string* earlier = before.Find(key);
            if (!earlier || *earlier != text) keys.push_back(key);
        }
        held = std::move(before);
        return keys;
    }
    for (const auto& [key, text] : std::exchange(held, {})) {
        keys.push_back(key);
        present.erase(key);
    }
    return keys;
}

}  // namespace corvane::persistence
