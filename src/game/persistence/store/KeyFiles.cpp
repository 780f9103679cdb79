#include "game/persistence/store/KeyFiles.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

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

/// Null where a key is declared as two types.
std::unordered_map<std::string, const StoredType*>& Types() {
    static std::unordered_map<std::string, const StoredType*> types;
    return types;
}

std::string& OwnerKey() {
    static std::string key;
    return key;
}

/// Opens a file's stamp, `{"key": ..., "owner": ...}` on a line of its own. No text that the
/// store keeps begins with it, so a file written before files were stamped reads as before.
constexpr char kStampMark = '\x1e';

/// A record's file names the journal and the entry that its text came from, so that a launch
/// that plays an older entry of that journal leaves the newer file as it is.
std::string WithStamp(const std::string& key, const std::string& owner, const std::string& text,
                      const std::string& journal = "", std::uint64_t entry = 0) {
    Json stamp = Json::Object({{"key", key}, {"owner", owner}});
    if (!journal.empty()) {
        stamp["journal"] = journal;
        stamp["entry"] = entry;
    }
    return kStampMark + stamp.Dump() + '\n' + text;
}

/// Beyond it, the journal starts anew once its files are flushed.
constexpr std::size_t kJournalLimit = 4 * 1024 * 1024;

/// Sixteen hex digits, so that no two journals share a name.
std::string NewJournalName() {
    std::random_device seed;
    const std::uint64_t high = seed();
    return fmt::format("{:016x}", (high << 32) | seed());
}

std::string WithoutInnerLayer(const std::string& text) {
    return EncryptionUtility::Decrypt(text).value_or(text);
}

// On in the game: its frames never wait for the disk. The unit tests turn it off, to look at the
// files as soon as they have saved (docs/persistence.md, "The disk's own thread").
bool isInBackground = true;

}  // namespace

/// The disk's own thread, and what it has still to write.
struct KeyFiles::Writer {
    struct Job {
        std::uint64_t number = 0;
        /// Whose the folder is as the job's step ends: every file it writes is stamped so.
        std::string owner;
        OrderedMap<std::string, std::string> texts;
        /// Files beside the records, written once the texts before them are on the disk.
        std::vector<std::function<void()>> behind;
    };

    /// A text kept in the journal, to be put in its file.
    struct Placing {
        std::string key;
        std::string text;
        std::string owner;
        std::string journal;
        std::uint64_t entry = 0;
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

    /// On the thread, it waits for `Release`, so that the saves of one frame share a writing.
    std::uint64_t Queue(std::string owner, OrderedMap<std::string, std::string> texts,
                        std::vector<std::function<void()>> behind = {}) {
        std::unique_lock hold(lock);
        const std::uint64_t number = ++queued;
        for (const auto& [key, text] : texts) onTheWay[key] = {number, text};
        jobs.push_back({number, std::move(owner), std::move(texts), std::move(behind)});
        if (!thread.joinable()) {
            released = number;
            hold.unlock();
            WriteNext();
        }
        return number;
    }

    /// What was queued so far may be written: at the end of a frame, or when someone waits.
    void Release() {
        {
            const std::lock_guard hold(lock);
            if (released == queued) return;
            released = queued;
        }
        wake.notify_one();
    }

    void Run() {
        std::unique_lock hold(lock);
        while (true) {
            wake.wait(hold, [this] {
                return isStopping || (!jobs.empty() && jobs.front().number <= released);
            });
            if (isStopping) released = queued;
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
            // What the disk refused may be a step's, and lands as one with what follows it.
            all = unwritten;
            // A file beside the records ends the steps that share one writing: no step after it
            // may reach the disk before it does.
            while (!jobs.empty() && jobs.front().number <= released && job.behind.empty()) {
                job.number = jobs.front().number;
                job.owner = std::move(jobs.front().owner);
                for (auto& [key, text] : jobs.front().texts) job.texts[key] = std::move(text);
                job.behind = std::move(jobs.front().behind);
                jobs.pop_front();
            }
        }
        for (const auto& [key, text] : job.texts) all[key] = text;
        std::vector<bool> written;
        {
            const std::lock_guard writing(diskLock);
            std::vector<Placing> placing;
            written = WriteEntry(all, job.owner, placing);
            // Once the entry is on the disk, so is its step: what follows it may land, before its
            // files are replaced, so that no kill finds the step done and what came after it lost.
            for (const auto& write : job.behind) write();
            Place(std::move(placing));
        }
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

    /// One entry appended to the journal and flushed holds all of the texts: once it is on the
    /// disk, they are. Their files, given in `placing`, are then to be replaced without waiting
    /// for the disk, and are flushed together only when the journal starts anew; until then a
    /// launch plays the journal's entries over them.
    std::vector<bool> WriteEntry(const OrderedMap<std::string, std::string>& all,
                                 const std::string& owner, std::vector<Placing>& placing) {
        if (all.empty()) return {};
        if (!journal || journal->size > kJournalLimit) StartJournal(owner);
        if (!journal) return std::vector<bool>(all.size(), false);
        const std::uint64_t entry = journal->entries + 1;
        Json texts = Json::Object();
        for (const auto& [key, text] : all) texts[key] = text;
        const std::string line =
            EncryptionUtility::Encrypt(WithStamp(
                kJournalKey, owner, Json::Object({{"entry", entry}, {"texts", texts}}).Dump())) +
            '\n';
        if (!files.Append(kJournalKey, line)) {
            // A part of it may have landed: cut back to the whole entries, or start anew, so
            // that no entry after it is lost behind a torn one.
            if (!files.CutTo(kJournalKey, journal->size)) journal.reset();
            return std::vector<bool>(all.size(), false);
        }
        journal->entries = entry;
        journal->size += line.size();
        {
            const std::lock_guard hold(lock);
            for (const auto& [key, text] : all) unplaced.erase(key);
        }
        for (const auto& [key, text] : all)
            placing.push_back({key, text, owner, journal->name, entry});
        return std::vector<bool>(all.size(), true);
    }

    /// Replaces the files, each stamped with the entry that holds its text, without waiting for
    /// the disk; what the disk refuses waits in memory, and is tried again with the next entry.
    void Place(std::vector<Placing> placing) {
        {
            // Older than the entry's, and none of the same key: that one took it off.
            const std::lock_guard hold(lock);
            for (auto& [key, text] : std::exchange(unplaced, {})) {
                placing.insert(placing.begin(), std::move(text));
            }
        }
        if (placing.empty()) return;
        std::vector<std::pair<std::string, std::string>> stamped;
        stamped.reserve(placing.size());
        for (const Placing& one : placing) {
            stamped.emplace_back(one.key,
                                 WithStamp(one.key, one.owner, one.text, one.journal, one.entry));
        }
        const std::vector<bool> written = files.WriteAll(stamped, Flushing::LeftToCaller);
        std::vector<Placing> refused;
        for (std::size_t i = 0; i < placing.size(); ++i) {
            if (written[i]) {
                files.BackUp(placing[i].key);
                placed.insert(placing[i].key);
            } else {
                refused.push_back(std::move(placing[i]));
            }
        }
        const std::lock_guard hold(lock);
        for (Placing& one : refused) unplaced[one.key] = std::move(one);
    }

    /// Flushes every file placed since the journal began, and their folder, and only then
    /// replaces the journal with a new one, of a name of its own and with no entry. Left as it
    /// was if the disk refuses any of it.
    void StartJournal(const std::string& owner) {
        Place({});
        {
            const std::lock_guard hold(lock);
            if (!unplaced.empty()) return;
        }
        if (!placed.empty()) {
            if (!files.FlushFiles({placed.begin(), placed.end()})) return;
            placed.clear();
        }
        const std::string name = NewJournalName();
        const std::string head =
            EncryptionUtility::Encrypt(
                WithStamp(kJournalKey, owner, Json::Object({{"journal", name}}).Dump())) +
            '\n';
        if (!files.WriteBytes(kJournalKey, head)) return;
        journal = Journal{name, 0, head.size()};
    }

    /// Plays the entries of a journal that a launch found over the files, older first: a file
    /// stamped with the same journal's entry, or a later one, is newer than the entry's text,
    /// and stays as it is. The journal then starts anew.
    void Replay(const std::vector<Placing>& entries, const std::string& owner) {
        std::unordered_map<std::string, Placing> newest;
        for (const Placing& one : entries) newest[one.key] = one;
        std::vector<Placing> placing;
        for (const Placing& one : entries) {
            const auto found = newest.find(one.key);
            if (found == newest.end()) continue;
            if (!IsNewerInItsFile(found->second)) placing.push_back(std::move(found->second));
            newest.erase(found);
        }
        Place(std::move(placing));
        StartJournal(owner);
    }

    /// Whether the key's file came from the journal's entry that holds this text, or a later one.
    bool IsNewerInItsFile(const Placing& text) const {
        const auto found = ReadFrom(files, text.key, Copy::Main);
        return !text.journal.empty() && found && found->stamp && found->stamp->key == text.key &&
               found->stamp->journal == text.journal && found->stamp->entry >= text.entry;
    }

    /// For what must read the files as they stand (the game quits): the journal starts anew.
    void Settle(const std::string& owner) {
        const std::lock_guard writing(diskLock);
        {
            const std::lock_guard hold(lock);
            // Nothing was written since it began.
            if (unplaced.empty() && placed.empty() && (!journal || journal->entries == 0)) return;
        }
        StartJournal(owner);
    }

    /// The journal that the entries are appended to, once it is on the disk.
    struct Journal {
        std::string name;
        std::uint64_t entries = 0;
        /// Its whole entries' bytes, with its head.
        std::size_t size = 0;
    };

    const LocalFileDataStore& files;
    std::thread thread;
    mutable std::mutex lock;
    /// Held while the disk is written.
    std::mutex diskLock;
    std::condition_variable wake;
    std::condition_variable idle;
    // Under the lock:
    std::deque<Job> jobs;
    /// The newest text of each key in a job not yet done, and that job's number.
    std::unordered_map<std::string, std::pair<std::uint64_t, std::string>> onTheWay;
    /// What the disk refused, to be written with the next job.
    OrderedMap<std::string, std::string> unwritten;
    std::uint64_t queued = 0;
    /// The jobs up to this one may be written.
    std::uint64_t released = 0;
    std::uint64_t done = 0;
    bool isStopping = false;
    bool isRefused = false;
    bool isNewlyRefused = false;
    /// Texts whose entry is on the disk, and whose file the disk refused.
    std::unordered_map<std::string, Placing> unplaced;
    // The thread's own:
    std::optional<Journal> journal;
    /// The files replaced since the journal began, not flushed yet.
    std::set<std::string> placed;
};

void KeyFiles::WriteInBackground(bool isOn) { isInBackground = isOn; }

void KeyFiles::RequireShape(const std::string& key, TextRule isWhole) { Shapes()[key] = isWhole; }

void KeyFiles::Declare(const std::string& key, const StoredType& type) {
    const auto [declared, isNew] = Types().try_emplace(key, &type);
    if (!isNew && declared->second && declared->second->id != type.id) declared->second = nullptr;
}

void KeyFiles::NameOwnerKey(const std::string& key) { OwnerKey() = key; }

KeyFiles::KeyFiles(const std::string& basePath)
    : files(basePath), writer(std::make_unique<Writer>(files)) {
    ReplayJournal();
    writer->Start();
}

KeyFiles::~KeyFiles() = default;

std::optional<KeyFiles::Found> KeyFiles::Read(const std::string& key, Copy copy) const {
    return ReadFrom(files, key, copy);
}

std::optional<KeyFiles::Found> KeyFiles::ReadFrom(const LocalFileDataStore& files,
                                                  const std::string& key, Copy copy) {
    auto raw = files.GetKeysRawData(key, copy);
    if (!raw) return std::nullopt;
    Found found{*raw, std::nullopt};
    if (!raw->wasEnciphered || !raw->text.starts_with(kStampMark)) return found;
    // A stamp that does not read names no key, so the file is no record's.
    const std::size_t end = raw->text.find('\n');
    const auto stamp = Json::TryParse(raw->text.substr(1, end == std::string::npos ? 0 : end - 1));
    found.stamp = Stamp{};
    if (!stamp || !stamp->IsObject() || end == std::string::npos) return found;
    found.stamp = Stamp{(*stamp)["key"].AsString(), (*stamp)["owner"].AsString(),
                        (*stamp)["journal"].AsString(),
                        static_cast<std::uint64_t>((*stamp)["entry"].AsInt64())};
    found.text = raw->text.substr(end + 1);
    return found;
}

std::optional<std::string> KeyFiles::Stranger(const std::string& key, const Found& found) const {
    if (!found.stamp) return std::nullopt;  // written before files were stamped
    if (found.stamp->key != key) return "the file is another record's";
    // The journal names the owner whose saves it finishes.
    if (key == kJournalKey || found.stamp->owner == Owner()) return std::nullopt;
    return "the file is another player's";
}

bool KeyFiles::IsOthers(const std::string& key, const std::optional<Found>& found) {
    return !found || (found->stamp && found->stamp->key != key);
}

bool KeyFiles::CouldBeWhole(const std::string& key, const std::optional<Found>& found) const {
    if (!found || Stranger(key, *found)) return false;
    if (found->wasEnciphered) return true;
    return !IsBlank(found->text) && Json::TryParse(found->text).has_value();
}

bool KeyFiles::CanStandIn(const std::string& key, const std::optional<Found>& found) const {
    if (!CouldBeWhole(key, found)) return false;
    const auto type = Types().find(key);
    if (type == Types().end() || !type->second) return true;
    try {
        Decode(key, *found, *type->second);
        return true;
    } catch (const std::exception& error) {
        Log::Error(kTag, "The backup of " + key + " cannot stand in for it: " + error.what());
        return false;
    }
}

std::string KeyFiles::OwnerIn(const std::string& text) {
    const std::string plain = WithoutInnerLayer(text);
    return Json::TryParse(plain).value_or(Json()).IsString() ? Json::Parse(plain).AsString()
                                                             : plain;
}

std::string KeyFiles::FindOwner() const {
    std::unordered_map<std::string, int> named;
    std::pair<std::string, int> most;
    for (const std::string& key : Keys()) {
        const auto& found = prefetched[key] = Read(key);  // for the mending that follows
        if (!found || !found->stamp || found->stamp->key != key) continue;
        const int times = ++named[found->stamp->owner];
        if (times > most.second) most = {found->stamp->owner, times};
    }
    if (most.second > 0) return most.first;
    const auto own = OwnerKey().empty() ? std::nullopt : Read(OwnerKey());
    return own && own->wasEnciphered ? OwnerIn(own->text) : "";
}

const std::string& KeyFiles::Owner() const {
    if (!owner) owner = FindOwner();
    return *owner;
}

std::vector<std::string> KeyFiles::MendAll() {
    std::vector<std::string> lost;
    for (const std::string& key : Keys()) {
        const auto read = prefetched.extract(key);
        const auto main = read ? read.mapped() : Read(key);
        const auto backup = Read(key, Copy::Backup);
        const bool isMainWhole = CouldBeWhole(key, main);
        if (isMainWhole && CouldBeWhole(key, backup)) continue;
        if (isMainWhole) {
            // As a kill in the middle of a copy leaves it: the file stands whole.
            Log::Info(kTag, "The backup of " + key + " is made anew");
            files.BackUp(key);
        } else if (CanStandIn(key, backup)) {
            Log::Warning(kTag, "Restored " + key + " from its backup");
            handed.erase(key);
            if (main) files.SetAside(key, Copy::Main);
            Write(key, backup->text);
        } else if (IsOthers(key, main) && IsOthers(key, backup)) {
            // No file of the key's own was there; a record that the store lists is lost so.
            Log::Error(kTag, "The files of " + key + " are another record's; they are set aside");
            handed.erase(key);
            files.SetAside(key, Copy::Main);
            files.SetAside(key, Copy::Backup);
        } else {
            Log::Error(kTag, "Both copies of " + key + " are damaged; it starts afresh");
            lost.push_back(key);
        }
    }
    prefetched.clear();
    if (!lost.empty() && noteLoss) noteLoss(lost);
    for (const std::string& key : lost) {
        handed.erase(key);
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
    const auto found = Read(key);
    return found && EncryptionUtility::Decrypt(found->text).has_value();
}

std::optional<std::string> KeyFiles::TextOf(const std::string& key) const {
    if (const auto* text = held.Find(key)) return WithoutInnerLayer(*text);
    if (const auto* text = later.Find(key)) return WithoutInnerLayer(*text);
    if (const auto text = Unfinished(key)) return WithoutInnerLayer(*text);
    const auto found = Read(key);
    return found ? std::optional(WithoutInnerLayer(found->text)) : std::nullopt;
}

KeyFiles::Loaded KeyFiles::Load(const std::string& key, const StoredType& type) {
    // Newer than the file, and written by this store.
    const auto unfinished = Unfinished(key);
    const std::string* newest[] = {held.Find(key), later.Find(key),
                                   unfinished ? &*unfinished : nullptr};
    for (const std::string* text : newest) {
        if (!text) continue;
        try {
            return {Decode(key, {{*text, true}, std::nullopt}, type)};
        } catch (const std::exception& error) {
            Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
            return {type.make()};
        }
    }
    const auto found = Read(key);
    // Only a kill in the middle of a repair leaves a backup on its own.
    if (!found) return files.HasFile(key, Copy::Backup) ? Recover(key, type) : Loaded{};
    try {
        return {Decode(key, *found, type)};
    } catch (const std::exception& error) {
        Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
    }
    return Recover(key, type);
}

std::shared_ptr<void> KeyFiles::Decode(const std::string& key, const Found& found,
                                       const StoredType& type) const {
    // A plain file is welcome if it parses; but anything at all would pass for a text.
    if (!found.wasEnciphered && (type.form == StoredType::Form::Text || IsBlank(found.text))) {
        throw ValueError("the file does not decipher");
    }
    if (const auto why = Stranger(key, found)) throw ValueError(*why);
    const std::string text = WithoutInnerLayer(found.text);
    const auto rule = Shapes().find(key);
    if (type.form == StoredType::Form::Text && rule != Shapes().end() && !rule->second(text)) {
        throw ValueError("not of the record's shape");
    }
    return IsBlank(text) ? nullptr : type.FromText(text);
}

KeyFiles::Loaded KeyFiles::Recover(const std::string& key, const StoredType& type) {
    // The file is moved only once its copy has answered for it.
    const auto backup = Read(key, Copy::Backup);
    try {
        if (!backup || !backup->wasEnciphered) throw ValueError("there is none that deciphers");
        const auto value = Decode(key, *backup, type);
        handed.erase(key);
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
    handed.erase(key);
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
    if (const auto found = writer->unplaced.find(key); found != writer->unplaced.end()) {
        return found->second.text;
    }
    return std::nullopt;
}

void KeyFiles::Queue(OrderedMap<std::string, std::string> texts) {
    // What waited for a write goes first, as the older, with a step's: a lone save stays alone.
    OrderedMap<std::string, std::string> all;
    if (texts.size() == 1) {
        later.erase(texts.begin()->first);
    } else {
        all = std::exchange(later, {});
    }
    for (auto& [key, text] : texts) all[key] = std::move(text);
    TakeOwner(all);
    // A text that was handed to the disk last for its key, and that nothing has moved since,
    // lands there already, in its order: writing it again would only flush it again.
    // An empty call still hands the disk what it refused before.
    const bool isRetry = all.empty();
    OrderedMap<std::string, std::string> changed;
    for (auto& [key, text] : all) {
        present.insert(key);
        prefetched.erase(key);
        if (const auto last = handed.find(key); last != handed.end() && last->second == text) {
            continue;
        }
        handed[key] = text;
        changed[key] = std::move(text);
    }
    if (isRetry || !changed.empty()) writer->Queue(Owner(), std::move(changed));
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

void KeyFiles::WriteBehind(std::function<void()> write) {
    if (!writer->thread.joinable() && !IsWriting()) return write();
    writer->Queue(Owner(), {}, {std::move(write)});
}

bool KeyFiles::WriteAtOnce(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    Queue({{key, text}});
    WaitForDisk();
    const std::lock_guard hold(writer->lock);
    return !writer->unwritten.contains(key);
}

bool KeyFiles::IsNewOwner(const std::string& key, const std::string& text) const {
    return !OwnerKey().empty() && key == OwnerKey() && OwnerIn(text) != Owner();
}

void KeyFiles::TakeOwner(OrderedMap<std::string, std::string>& all) {
    const std::string* text = all.Find(OwnerKey());
    if (!text || !IsNewOwner(OwnerKey(), *text)) return;
    // Every file is rewritten as the new owner's with it, as one: else they would read as another
    // player's at the next launch.
    owner = OwnerIn(*text);
    // Every file is written again as the new owner's, whatever it held.
    handed.clear();
    // A save still on its way to the disk is rewritten as its newest text: the file may be older,
    // or not there yet, and would land over it or stay the last owner's.
    std::set<std::string> keys;
    {
        const std::lock_guard hold(writer->lock);
        for (const auto& [key, newest] : writer->onTheWay) keys.insert(key);
        for (const auto& [key, refused] : writer->unwritten) keys.insert(key);
        for (const auto& [key, refused] : writer->unplaced) keys.insert(key);
    }
    for (const std::string& key : files.Keys()) keys.insert(key);
    for (const std::string& key : keys) {
        if (all.contains(key) || key == kJournalKey) continue;
        if (auto unfinished = Unfinished(key)) {
            all[key] = std::move(*unfinished);
        } else if (const auto found = Read(key); found && found->wasEnciphered) {
            all[key] = found->text;
        }
    }
}

void KeyFiles::WriteLater(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    later[key] = text;
}

bool KeyFiles::Flush() {
    Retry();
    if (!later.empty()) Queue({});
    Settle();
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
        writer->unplaced.clear();
        writer->journal.reset();  // it goes with the files: the next write starts one anew
        writer->placed.clear();
    }
    later.clear();
    held.clear();
    handed.clear();
    for (auto& texts : heldBefore) texts.clear();
    present.clear();
    prefetched.clear();
    files.ClearLocalData();
}

void KeyFiles::WhenWritten(std::function<void()> action) {
    if (waiting.empty() && !IsWriting()) return action();
    const std::lock_guard hold(writer->lock);
    waiting.emplace_back(writer->queued, std::move(action));
}

void KeyFiles::WhenKept(std::function<void()> action, std::function<void()> refused) {
    {
        const std::lock_guard hold(writer->lock);
        if (!waitingKept.empty() || writer->done < writer->queued || !writer->unwritten.empty()) {
            return waitingKept.push_back({writer->queued, std::move(action), std::move(refused)});
        }
    }
    action();
}

bool KeyFiles::IsWriting() const {
    const std::lock_guard hold(writer->lock);
    return writer->done < writer->queued;
}

void KeyFiles::TakeWritten() {
    std::uint64_t done = 0;
    bool isNewlyRefused = false;
    bool isAllKept = false;
    {
        const std::lock_guard hold(writer->lock);
        done = writer->done;
        isNewlyRefused = std::exchange(writer->isNewlyRefused, false);
        isAllKept = writer->unwritten.empty();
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
    // What the disk refused holds back all that waits to be kept, until a retry writes it; what
    // only waits to know asks no longer.
    const auto reached = std::ranges::find_if(
        waitingKept, [done](const Kept& entry) { return entry.number > done; });
    if (isAllKept) {
        for (auto entry = waitingKept.begin(); entry != reached; ++entry) {
            actions.push_back(std::move(entry->action));
        }
        waitingKept.erase(waitingKept.begin(), reached);
    } else {
        for (auto entry = waitingKept.begin(); entry != reached; ++entry) {
            if (entry->refused) actions.push_back(std::exchange(entry->refused, {}));
        }
    }
    for (const auto& action : actions) action();
}

void KeyFiles::Release() { writer->Release(); }

void KeyFiles::WaitForDisk() {
    writer->Release();
    std::unique_lock hold(writer->lock);
    writer->idle.wait(hold, [this] { return writer->done == writer->queued; });
}

void KeyFiles::Settle() {
    WaitForDisk();
    writer->Settle(Owner());
}

std::uint64_t KeyFiles::SettleBehind() {
    if (!writer->thread.joinable()) {
        WaitForDisk();
        return 0;
    }
    // Once the writes before it are done, their entries are on the disk, and so are they.
    const std::lock_guard hold(writer->lock);
    return writer->queued;
}

bool KeyFiles::IsSettled(std::uint64_t number) const {
    const std::lock_guard hold(writer->lock);
    // A store opened anew counts from naught: with nothing on its way, all is settled.
    return writer->done >= number || writer->done == writer->queued;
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

bool KeyFiles::IsOwnersStep(const std::string& owner, const std::string& writer,
                            const Json& texts) {
    if (owner.empty() || writer == owner) return true;
    // The step that gave the folder a new owner holds the new id.
    const Json& id = texts[OwnerKey()];
    return !OwnerKey().empty() && id.IsString() && OwnerIn(id.AsString()) == writer;
}

void KeyFiles::ReplayJournal() {
    const auto bytes = files.ReadBytes(kJournalKey);
    if (!bytes) {
        // Anything else that stands in its place is damage.
        if (files.HasFile(kJournalKey)) files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    // A journal of one entry that was written over in place, as older builds kept it: its
    // texts, or nothing once it was emptied.
    if (bytes->find('\n') == std::string::npos) {
        if (bytes->empty()) return;
        const auto found = Read(kJournalKey);
        const bool isOwn = found && found->wasEnciphered && !Stranger(kJournalKey, *found);
        const auto texts = isOwn ? Json::TryParse(found->text) : std::nullopt;
        if (!texts || !texts->IsObject()) {
            Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
            files.SetAside(kJournalKey, Copy::Main);
            return;
        }
        if (found->stamp && !IsOwnersStep(Owner(), found->stamp->owner, *texts)) {
            Log::Error(kTag,
                       "The journal of unfinished saves is another player's; it is set aside");
            files.SetAside(kJournalKey, Copy::Main);
            return;
        }
        if (found->stamp) owner = found->stamp->owner;
        std::vector<Writer::Placing> placing;
        for (const auto& [key, text] : texts->Members()) {
            if (text.IsString()) placing.push_back({key, text.AsString(), Owner(), "", 0});
        }
        Log::Warning(kTag, Format("Finishing {0} saves that were cut short", placing.size()));
        writer->Replay(placing, Owner());
        return;
    }
    // Its head names it, and each line after it is one entry; a torn last one never happened.
    // The folder's owner as its files name it: a journal that never was theirs is another
    // player's, and is never played over their files.
    const std::string ours = Owner();
    std::string writtenBy;
    bool isOurs = ours.empty();
    std::string name;
    std::vector<Writer::Placing> placing;
    std::size_t whole = 0;
    std::uint64_t entries = 0;
    bool isDamaged = false;
    for (std::size_t at = 0; at < bytes->size();) {
        const std::size_t end = bytes->find('\n', at);
        if (end == std::string::npos) break;
        const auto text = EncryptionUtility::Decrypt(std::string_view(*bytes).substr(at, end - at));
        at = end + 1;
        Found found{{text.value_or(""), text.has_value()}, std::nullopt};
        if (text && text->starts_with(kStampMark)) {
            const std::size_t stampEnd = text->find('\n');
            const auto stamp = Json::TryParse(text->substr(1, stampEnd - 1));
            if (stamp && stamp->IsObject() && stampEnd != std::string::npos) {
                found.stamp = Stamp{(*stamp)["key"].AsString(), (*stamp)["owner"].AsString()};
                found.text = text->substr(stampEnd + 1);
            }
        }
        const auto body = found.stamp && found.stamp->key == kJournalKey
                              ? Json::TryParse(found.text)
                              : std::nullopt;
        const bool isHead = name.empty();
        const bool isWhole =
            body && body->IsObject() &&
            (isHead ? !(*body)["journal"].AsString().empty()
                    : (*body)["entry"].AsInt64() == static_cast<std::int64_t>(entries + 1) &&
                          (*body)["texts"].IsObject());
        // An entry changes the owner only with the player's new id in it.
        const bool isSameOwner =
            isHead || (isWhole && IsOwnersStep(writtenBy, found.stamp->owner, (*body)["texts"]));
        if (!isWhole || !isSameOwner) {
            // What follows a damaged entry may hang on it: only the entries before it are played.
            isDamaged = true;
            break;
        }
        whole = at;
        writtenBy = found.stamp->owner;
        isOurs = isOurs || writtenBy == ours;
        if (isHead) {
            name = (*body)["journal"].AsString();
            continue;
        }
        ++entries;
        for (const auto& [key, value] : (*body)["texts"].Members()) {
            if (value.IsString()) {
                placing.push_back({key, value.AsString(), found.stamp->owner, name, entries});
            }
        }
    }
    if (name.empty()) {
        Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
        files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    if (!isOurs) {
        Log::Error(kTag, "The journal of unfinished saves is another player's; it is set aside");
        files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    owner = writtenBy;
    if (isDamaged) Log::Error(kTag, "The journal of unfinished saves is damaged past its entries");
    if (entries == 0 && whole == bytes->size()) {
        // As the game leaves it when it quits: nothing to finish, and the entries go on from it.
        writer->journal = Writer::Journal{name, 0, whole};
        return;
    }
    Log::Warning(kTag, Format("Finishing {0} steps that were cut short", entries));
    writer->Replay(placing, Owner());
}

}  // namespace corvane::persistence
