#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/support/OrderedMap.h"
#include "game/persistence/store/LocalFileDataStore.h"
#include "game/persistence/store/StoredType.h"

namespace corvane::engine {
class Json;
}

namespace corvane::persistence {

/// On the bus when the disk refuses the player's data after it took all of it: once per run of
/// failures, so a notice shows once until saving has caught up and fails again.
struct CannotSaveSignal {};

/// The files of the local store, made safe: each has a backup, a damaged one is mended from it,
/// and a text that the disk refuses waits in memory.
///
/// Between `Begin` and `Commit`, writes are held back, and then land together: one entry appended
/// to the journal holds all of their texts and reaches the disk first, and only then is each
/// key's file replaced, flushed only when the journal starts anew. The whole entries of a journal
/// that is still there when the store opens are played again, so a kill or a power cut at any
/// moment leaves all of the writes or none.
///
/// The disk may be written by a thread of its own (`WriteInBackground`), in the order of the
/// writes, so that a frame never waits for it; until a write is on the disk, the store reads its
/// text from memory. What must wait for the disk (telling the outside world) waits with
/// `WhenWritten`.
class KeyFiles {
public:
    struct Loaded {
        std::shared_ptr<void> value;  ///< null if there is none
        bool isLost = false;          ///< there was one, and it is beyond repair
    };

    /// Told of the keys whose file and copy are both beyond repair before either is moved, so that
    /// a kill while they are set aside cannot pass them off as never saved.
    using NoteLoss = std::function<void(const std::vector<std::string>& keys)>;

    /// A text's own rule: a file of the key that deciphers to a text that breaks it is damaged.
    using TextRule = bool (*)(const std::string& text);
    static void RequireShape(const std::string& key, TextRule isWhole);
    /// The type a record is kept as, so that a copy that would stand in for its damaged file is
    /// read as the record would be read. A key declared as two types is left to its readers.
    static void Declare(const std::string& key, const StoredType& type);
    /// The key whose text is the player's id. Every file carries it as its owner's, and one of
    /// another owner is damage; writing another id there makes every file the new owner's.
    static void NameOwnerKey(const std::string& key);

    explicit KeyFiles(const std::string& basePath);
    ~KeyFiles();
    KeyFiles(const KeyFiles&) = delete;
    KeyFiles& operator=(const KeyFiles&) = delete;

    /// On, as in the game, a thread of its own writes them. Off, each write is made on the disk
    /// before the call that asked for it returns, as the unit tests mostly write.
    static void WriteInBackground(bool isInBackground);

    void OnLoss(NoteLoss note) { noteLoss = std::move(note); }

    /// Reads every file and copy, as the launch would not read those of records that it does not
    /// use: a damaged file is mended from its copy, and a damaged copy from its file. Answers the
    /// keys of those whose file and copy were both damaged, which are set aside.
    std::vector<std::string> MendAll();
    /// The keys of the records' files, its own lists left out.
    std::vector<std::string> Keys() const;

    bool Has(const std::string& key) const;
    /// Whether the key's file was written with the inner cipher layer.
    bool HasInnerLayer(const std::string& key) const;
    /// Without its cipher layers.
    std::optional<std::string> TextOf(const std::string& key) const;
    Loaded Load(const std::string& key, const StoredType& type);
    bool Write(const std::string& key, const std::string& text);
    /// Runs a write of a file beside the records once every text asked for so far is on the
    /// disk, on the disk's thread if it has one, in order with them.
    void WriteBehind(std::function<void()> write);
    /// Writes now, even while writes are held back: a held text of the key is replaced with it.
    /// Returns once it is on the disk.
    bool WriteAtOnce(const std::string& key, const std::string& text);
    /// Kept in memory and written with the next write, or by `Flush`: for a text whose loss to a
    /// kill costs nothing but doing again what it records as done.
    void WriteLater(const std::string& key, const std::string& text);
    /// Writes what the disk refused earlier and waits for the disk. True once nothing waits.
    bool Flush();
    /// Tries again what the disk refused, without waiting.
    void Retry();
    void Clear();

    /// Runs `action` on this thread once every write asked for so far is on the disk (or was
    /// refused by it), or at once if none is on its way.
    void WhenWritten(std::function<void()> action);
    /// As `WhenWritten`, and only once nothing that the disk refused still waits: what the player
    /// sees of those writes waits for them to be kept, whatever comes next. `refused`, if any, runs
    /// once instead when the writes have reached a disk that refused them or one before them;
    /// `action` still runs once a retry has kept them.
    void WhenKept(std::function<void()> action, std::function<void()> refused = {});
    /// Whether some write is still on its way to the disk.
    bool IsWriting() const;
    /// Runs what waited for writes that are now done; the frame calls it.
    void TakeWritten();
    /// Lets the disk's thread write what was asked for so far: the frame's end does, so that the
    /// saves of a frame share a writing, as does anyone who waits for the disk.
    void Release();
    /// Returns once every write asked for so far is done, and runs what waited for them.
    void WaitForDisk();
    /// `WaitForDisk`, and then every file flushed where it stands and the journal started anew:
    /// for what must read the files as they stand, as the game quits.
    void Settle();
    /// Marks every write asked for so far, and `IsSettled` with the number answered tells when
    /// they are on the disk, without waiting (at once with no thread): a write's journal entry
    /// is all that the world outside needs before it hears of it.
    std::uint64_t SettleBehind();
    bool IsSettled(std::uint64_t number) const;

    /// Holds writes back until the matching `Commit`; they nest, and only the outermost writes.
    void Begin();
    /// Hands what was held back to the disk, as one. False if the disk has refused writes that
    /// still wait.
    bool Commit();
    /// Forgets what was held back since the matching `Begin`, and returns the keys that it named.
    /// An inner one forgets only its own writes: the outer ones are still held.
    std::vector<std::string> Abandon();
    bool IsHolding() const { return depth > 0; }
    /// Some write is held back.
    bool IsHoldingWrites() const { return !held.empty(); }

private:
    /// Whose a file is and under which key it was written, at the head of its text.
    struct Stamp {
        std::string key;
        std::string owner;
        /// The journal and its entry that the text came from; none before files named them.
        std::string journal;
        std::uint64_t entry = 0;
    };
    /// A file's text without its stamp. A file written before files were stamped has none.
    struct Found : LocalFileDataStore::RawData {
        std::optional<Stamp> stamp;
    };

    std::optional<Found> Read(const std::string& key,
                              LocalFileDataStore::Copy copy = LocalFileDataStore::Copy::Main) const;
    static std::optional<Found> ReadFrom(const LocalFileDataStore& files, const std::string& key,
                                         LocalFileDataStore::Copy copy);
    /// Why the file is not the key's own, in this folder: written as another record's, or as
    /// another player's; empty if it is.
    std::optional<std::string> Stranger(const std::string& key, const Found& found) const;
    /// Throws if the file does not hold a value of the type.
    std::shared_ptr<void> Decode(const std::string& key, const Found& found,
                                 const StoredType& type) const;
    /// Whether a file could hold a value of some type: it deciphers, or is plain JSON, and is
    /// the key's own.
    bool CouldBeWhole(const std::string& key, const std::optional<Found>& found) const;
    /// Whether the file is absent, or was written as another key's.
    static bool IsOthers(const std::string& key, const std::optional<Found>& found);
    /// Whether a copy may stand in for its file: as above, and read as the record would be.
    bool CanStandIn(const std::string& key, const std::optional<Found>& found) const;
    /// The owner that most of the folder's stamped files name; the owner key's text if none does.
    std::string FindOwner() const;
    const std::string& Owner() const;
    /// The id that a text of the owner key names.
    static std::string OwnerIn(const std::string& text);
    Loaded Recover(const std::string& key, const StoredType& type);
    /// Notes the loss, and only then moves whatever is left of the key's files.
    Loaded SetAsideLost(const std::string& key);
    /// The newest text of a key that is not in its file yet, if any.
    std::optional<std::string> Unfinished(const std::string& key) const;
    /// Hands texts to the disk's thread, in order.
    void Queue(engine::OrderedMap<std::string, std::string> texts);
    /// Whether the text names another owner than the folder's.
    bool IsNewOwner(const std::string& key, const std::string& text) const;
    /// Where these texts give the folder a new owner, makes it theirs, and adds every other file's
    /// text, to be written as the new owner's.
    void TakeOwner(engine::OrderedMap<std::string, std::string>& all);
    /// Whether a step written by `writer` may follow what `owner` wrote: theirs, or the step that
    /// made the folder theirs.
    static bool IsOwnersStep(const std::string& owner, const std::string& writer,
                             const engine::Json& texts);
    void ReplayJournal();

    struct Writer;
    LocalFileDataStore files;
    std::unique_ptr<Writer> writer;
    NoteLoss noteLoss;
    /// Whose the folder is; found when first needed.
    mutable std::optional<std::string> owner;
    /// The files read to find the owner, until the store's mending reads them again.
    mutable std::unordered_map<std::string, std::optional<Found>> prefetched;
    engine::OrderedMap<std::string, std::string> held;
    engine::OrderedMap<std::string, std::string> later;
    /// The last text handed to the disk for each key, so that the same text is not written twice.
    std::unordered_map<std::string, std::string> handed;
    /// What was held when each inner `Begin` came, innermost last.
    std::vector<engine::OrderedMap<std::string, std::string>> heldBefore;
    int depth = 0;
    /// What waits for the writes up to a number.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> waiting;
    struct Kept {
        std::uint64_t number;
        std::function<void()> action;
        std::function<void()> refused;
    };
    std::vector<Kept> waitingKept;
    /// Keys whose file this store has written or found. Each localised text asks whether the
    /// game's record exists, and that need not reach the disk every time.
    mutable std::unordered_set<std::string> present;
};

}  // namespace corvane::persistence
