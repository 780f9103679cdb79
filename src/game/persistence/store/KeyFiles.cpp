#include "game/persistence/store/KeyFiles.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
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

std::string WithStamp(const std::string& key, const std::string& owner, const std::string& text) {
    return kStampMark + Json::Object({{"key", key}, {"owner", owner}}).Dump() + '\n' + text;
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
        /// A step's, which goes through the journal; else a lone save.
        bool isStep = false;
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
                        std::vector<std::function<void()>> behind = {}, bool isStep = false) {
        std::unique_lock hold(lock);
        const std::uint64_t number = ++queued;
        for (const auto& [key, text] : texts) onTheWay[key] = {number, text};
        jobs.push_back({number, std::move(owner), std::move(texts), std::move(behind), isStep});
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
        int merged = 0;
        {
            const std::lock_guard hold(lock);
            all = unwritten;
            // What the disk refused may be a step's, and lands as one with what follows it.
            job.isStep = !unwritten.empty();
            // A file beside the records ends the steps that share one writing: no step after it
            // may reach the disk before it does.
            while (!jobs.empty() && jobs.front().number <= released && job.behind.empty()) {
                job.number = jobs.front().number;
                job.owner = std::move(jobs.front().owner);
                for (auto& [key, text] : jobs.front().texts) job.texts[key] = std::move(text);
                job.behind = std::move(jobs.front().behind);
                job.isStep = job.isStep || jobs.front().isStep;
                jobs.pop_front();
                ++merged;
            }
        }
        for (const auto& [key, text] : job.texts) all[key] = text;
        std::vector<bool> written;
        {
            const std::lock_guard writing(diskLock);
            written = job.isStep || merged < 2 ? WriteTogether(all, job.owner)
                                               : WriteEachAlone(all, job.owner);
            for (const auto& write : job.behind) write();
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

    /// Through the journal if they are more than one, or if a journal on the disk may hold an
    /// older text of the key and would put it back.
    std::vector<bool> WriteTogether(const OrderedMap<std::string, std::string>& all,
                                    const std::string& owner) {
        std::vector<std::pair<std::string, std::string>> texts(all.begin(), all.end());
        if (texts.empty()) return {};
        if (texts.size() == 1 && !isJournalOpen) {
            // The last journal was emptied without waiting for the disk, and a power cut could
            // bring it back over this write, if it names the key.
            if (!isJournalEmptied && MayBeInJournal(texts.front().first)) {
                isJournalEmptied = files.WriteInPlace(kJournalKey, "");
                if (isJournalEmptied) journalKeys = std::set<std::string>{};
            }
            if (!MayBeInJournal(texts.front().first)) return WriteAlone(texts.front(), owner);
        }
        Json journal = Json::Object();
        for (const auto& [key, text] : texts) journal[key] = text;
        if (!files.WriteInPlace(kJournalKey, WithStamp(kJournalKey, owner, journal.Dump()))) {
            return std::vector<bool>(texts.size(), false);
        }
        isJournalOpen = true;
        isJournalEmptied = false;
        journalKeys.emplace();
        for (const auto& [key, text] : texts) journalKeys->insert(key);
        std::vector<bool> written = WriteEach(texts, owner);
        // The folder's flush above holds the names of the lone saves before the step too.
        std::vector<std::pair<std::string, std::string>> flushed;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (written[i]) flushed.push_back(texts[i]);
        }
        SettleAlone(flushed);
        if (std::ranges::all_of(written, [](bool isWritten) { return isWritten; })) EmptyJournal();
        return written;
    }

    /// Lone saves of one frame, with a step's they would share its journal; without one, each is
    /// written alone, in its order, as it was asked for.
    std::vector<bool> WriteEachAlone(const OrderedMap<std::string, std::string>& all,
                                     const std::string& owner) {
        std::vector<bool> written;
        for (const auto& [key, text] : all) {
            OrderedMap<std::string, std::string> one;
            one[key] = text;
            written.push_back(WriteTogether(one, owner).front());
        }
        return written;
    }

    bool MayBeInJournal(const std::string& key) const {
        return !journalKeys || journalKeys->contains(key);
    }

    /// A lone save is flushed, and its folder's flush is left to the next step, or to
    /// `SettleAlone` before the world outside hears of it: a power cut in between leaves it old
    /// or new, as it leaves any save on its own.
    std::vector<bool> WriteAlone(const std::pair<std::string, std::string>& text,
                                 const std::string& owner) {
        const std::vector<std::pair<std::string, std::string>> stamped{
            {text.first, WithStamp(text.first, owner, text.second)}};
        std::vector<bool> written = files.WriteAll(stamped, false);
        if (written.front()) {
            files.BackUp(text.first);
            alone[text.first] = text.second;
        }
        return written;
    }

    /// Flushes the folders of the lone saves not on the disk yet, those of `flushed` excepted
    /// (their folders were just flushed). What its folder refuses waits to be written again.
    void SettleAlone(const std::vector<std::pair<std::string, std::string>>& flushed = {}) {
        std::vector<std::string> settled;
        for (const auto& [key, text] : alone) {
            const auto isFlushed = [&](const auto& step) {
                return files.IsInFolderOf(key, step.first);
            };
            if (std::ranges::any_of(flushed, isFlushed)) settled.push_back(key);
        }
        for (const std::string& key : settled) alone.erase(key);
        if (alone.empty()) return;
        std::vector<std::string> keys;
        for (const auto& [key, text] : alone) keys.push_back(key);
        if (files.FlushFoldersOf(keys)) {
            alone = {};
            return;
        }
        const std::lock_guard hold(lock);
        for (auto& [key, text] : std::exchange(alone, {})) {
            if (!unwritten.contains(key)) unwritten[key] = std::move(text);
            if (!std::exchange(isRefused, true)) isNewlyRefused = true;
        }
    }

    /// The files share the flushes of their folder; each one's copy follows it.
    std::vector<bool> WriteEach(const std::vector<std::pair<std::string, std::string>>& texts,
                                const std::string& owner) {
        std::vector<std::pair<std::string, std::string>> stamped;
        stamped.reserve(texts.size());
        for (const auto& [key, text] : texts)
            stamped.emplace_back(key, WithStamp(key, owner, text));
        std::vector<bool> written = files.WriteAll(stamped);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (written[i]) files.BackUp(texts[i].first);
        }
        return written;
    }

    /// Its texts are all in their files, which are on the disk: a journal that a power cut
    /// brings back puts them there again.
    void EmptyJournal() { isJournalOpen = !files.Empty(kJournalKey); }

    /// Finishes the texts of a journal that a kill cut short, before anything else is written.
    void Replay(const std::vector<std::pair<std::string, std::string>>& texts,
                const std::string& owner) {
        isJournalOpen = true;
        const std::vector<bool> written = WriteEach(texts, owner);
        if (std::ranges::all_of(written, [](bool isWritten) { return isWritten; })) {
            isJournalOpen = !files.WriteInPlace(kJournalKey, "");
            isJournalEmptied = !isJournalOpen;
        }
        if (!isJournalEmptied) journalKeys.reset();
    }

    /// Every lone save's folder flushed: for what the world outside is about to hear.
    void Settle() {
        const std::lock_guard writing(diskLock);
        SettleAlone();
    }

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
    // The thread's own:
    /// Some of the journal's texts may not be in their files yet.
    bool isJournalOpen = false;
    /// The journal's emptying is on the disk.
    bool isJournalEmptied = true;
    /// The keys that the journal names until its emptying is on the disk; none known, any.
    std::optional<std::set<std::string>> journalKeys = std::set<std::string>{};
    /// Lone saves whose folder is not flushed yet.
    OrderedMap<std::string, std::string> alone;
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
    auto raw = files.GetKeysRawData(key, copy);
    if (!raw) return std::nullopt;
    Found found{*raw, std::nullopt};
    if (!raw->wasEnciphered || !raw->text.starts_with(kStampMark)) return found;
    // A stamp that does not read names no key, so the file is no record's.
    const std::size_t end = raw->text.find('\n');
    const auto stamp = Json::TryParse(raw->text.substr(1, end == std::string::npos ? 0 : end - 1));
    found.stamp = Stamp{};
    if (!stamp || !stamp->IsObject() || end == std::string::npos) return found;
    found.stamp = Stamp{(*stamp)["key"].AsString(), (*stamp)["owner"].AsString()};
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
    if (isRetry || !changed.empty()) {
        const bool isStep = changed.size() > 1;
        writer->Queue(Owner(), std::move(changed), {}, isStep);
    }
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
    Settle();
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
        writer->isJournalOpen = false;
        writer->isJournalEmptied = true;
        writer->journalKeys.emplace();
        writer->alone = {};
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
    writer->Settle();
}

std::uint64_t KeyFiles::SettleBehind() {
    if (!writer->thread.joinable()) {
        Settle();
        return 0;
    }
    // Behind the writes before it, under the disk's lock as they are written, and with the
    // frame's: the disk's thread never writes while a frame runs, unless someone waits for it.
    return writer->Queue(Owner(), {}, {[settling = writer.get()] { settling->SettleAlone(); }});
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

void KeyFiles::ReplayJournal() {
    const auto found = Read(kJournalKey);
    if (!found) return;
    // An empty file is a journal emptied; anything else that stands in its place is damage.
    if (!files.HasData(kJournalKey)) {
        writer->isJournalEmptied = false;  // by a kill, perhaps, before the disk had it
        writer->journalKeys.reset();
        return;
    }
    const bool isOwn = found->wasEnciphered && !Stranger(kJournalKey, *found);
    const auto journal = isOwn ? Json::TryParse(found->text) : std::nullopt;
    if (!journal || !journal->IsObject()) {
        Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
        files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    Log::Warning(kTag,
                 Format("Finishing {0} saves that were cut short", journal->Members().size()));
    // Its saves are written as the owner's that wrote them.
    if (found->stamp) owner = found->stamp->owner;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, text] : journal->Members()) {
        if (text.IsString()) texts.emplace_back(key, text.AsString());
    }
    writer->Replay(texts, Owner());
}

}  // namespace corvane::persistence
