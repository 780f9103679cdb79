#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/store/StoredType.h"

namespace corvane::persistence {

/// How a value is written.
struct SaveOptions {
    bool shouldEncrypt = false;        ///< adds the inner cipher layer
    bool willAddInPendingList = true;  ///< stamps a `SyncableData` and queues it for the cloud
    /// Saved for the world outside, not for the device: outside a step it waits in memory, and
    /// reaches the disk as the next request leaves (`Settle`), or with a step that ends in the
    /// frame it was made in, so that the saves made between two requests share one writing.
    bool waitsForARequest = false;
};

/// Every record and flag that the game keeps on the device, one enciphered file per key.
/// Features reach it through `Record`.
///
/// There is one object per key for as long as the store is open. A restore or a wipe changes that
/// object in place, so nobody can be left holding, and saving, an outdated copy.
class LocalDataStore {
public:
    /// The game's store, opened in the data folder on first use.
    static LocalDataStore& Main();
    /// Closes the game's store; its next use reads the files again.
    static void CloseMain();

    /// A text kept under the key must keep this rule, or its file is damaged.
    static void RequireShape(const std::string& key, bool (*isWhole)(const std::string& text));
    /// The type that a record is kept as; `Record` declares it.
    static void Declare(const std::string& key, const StoredType& type);
    /// The key whose text is the player's id: each file carries it, and one that names another
    /// player is damage.
    static void NameOwnerKey(const std::string& key);

    explicit LocalDataStore(const std::string& basePath);
    ~LocalDataStore();

    /// The stored value. A missing one becomes the default, which is saved. Damage never throws.
    template <class T>
    T& GetKey(const std::string& key) {
        return *static_cast<T*>(Get(key, StoredType::Of<T>(), nullptr));
    }
    template <class T>
    T& GetKey(const std::string& key, const T& defaultValue) {
        return *static_cast<T*>(Get(key, StoredType::Of<T>(), &defaultValue));
    }

    /// Writes at once. False if the disk refused: the value is kept, and `Flush` tries again.
    template <class T>
    bool SetKey(const std::string& key, const T& value, SaveOptions options = {}) {
        return Set(key, StoredType::Of<T>(), &value, options);
    }

    bool HasKey(const std::string& key) const;
    /// The value's text as last saved; reading it saves nothing.
    std::optional<std::string> StoredText(const std::string& key) const;
    /// Forgets and deletes everything; records in use go back to their defaults.
    void ClearLocalData();

    /// The records changed since their last upload, oldest first.
    const std::vector<std::string>& PendingKeys() const;
    /// Takes uploaded keys off the queue at once for the game; outside a step, the disk hears of
    /// it with the next step, or as the game quits.
    void UnMarkKeys(const std::vector<std::string>& keys);
    /// Grows with every save of the key: it shows whether a record changed during its upload.
    std::uint64_t Revision(const std::string& key) const;

    /// The keys whose file and backup were both unreadable, or both gone while the list of records
    /// names them, so that they began again from their defaults. Cloud save should fetch them
    /// before it uploads them, then call `ForgetLoss`.
    const std::vector<std::string>& LostKeys() const;
    void ForgetLoss(const std::string& key);

    /// Writes what the disk refused earlier, and waits for the disk; true once nothing is left.
    bool Flush();
    /// Tries again what the disk refused, without waiting for it.
    void RetryRefused();
    /// Runs what waited for saves that are now on the disk; each frame does.
    void TakeWritten();
    /// Returns once every save so far is written (what waited on them still waits for
    /// `TakeWritten`); the driver waits so between frames.
    void WaitForDisk();
    /// Lets the disk's thread write what this frame saved; the frame's end does.
    void ReleaseWrites();
    /// `WaitForDisk` for every save so far, those that wait for a request too: each is then in
    /// an entry of the journal on the disk, whatever a power cut does.
    void Settle();
    /// As `Settle`, while the frames go on: answers whether every save asked for before the call
    /// is settled, asked as often as is wanted. A request leaves only once it answers yes.
    std::function<bool()> SettleBehind();
    /// Runs `action` at a moment when every save is on the disk: before the saves are told to
    /// anyone outside the device (uploaded, confirmed to the store).
    void WhenOnDisk(std::function<void()> action);
    /// Runs a write of a file beside the records behind every save so far, in order with them
    /// (`engine::WriteBehindRecords` comes here for the game's store).
    void WriteBehind(std::function<void()> write);

    /// Holds saves back until the matching `EndTogether`, which writes them as one. `Transaction`
    /// calls these.
    void BeginTogether();
    /// Writes, or with `isKept` false forgets, what was held back; the records that it touched
    /// then read their files again. True unless the disk refused.
    bool EndTogether(bool isKept);
    bool IsHoldingSaves() const;
    /// Runs `action` as the outermost transaction open now is about to write its saves, so that
    /// what it saves and tells is that step's own; a transaction that forgets its saves forgets it
    /// too. False, and nothing kept, when none is open.
    bool BeforeCommit(std::function<void()> action);
    /// Runs `action` once, as the next outermost transaction that saves something is about to
    /// write its saves, whenever one comes.
    void BeforeNextStep(std::function<void()> action);
    /// What analytics hears inside `tell` is owed under `name`: kept with the saves of the step
    /// open now, it leaves at `Settle(name)`, or at the next launch, and never after
    /// `Forgive(name)`. What is told in a step leaves once it is on disk, exactly once; owed, it
    /// waits for a later choice of the player's, as a lost wave's end waits for them to leave it.
    void Owe(const std::string& name, const std::function<void()>& tell);
    void Settle(const std::string& name);
    void Forgive(const std::string& name);

    void* Get(const std::string& key, const StoredType& type, const void* defaultValue);
    bool Set(const std::string& key, const StoredType& type, const void* value,
             SaveOptions options);

private:
    friend void AfterCommit(std::function<void()> action);
    friend void OnceSaved(std::function<void()> action, std::function<void()> refused);

    /// See `persistence::AfterCommit` and `persistence::OnceSaved`: the transaction open now is
    /// the outermost one's, and one that forgets its saves forgets these too.
    void AfterCommit(std::function<void()> action);
    void OnceSaved(std::function<void()> action, std::function<void()> refused);

    struct Contents;
    std::unique_ptr<Contents> contents;
};

}  // namespace corvane::persistence
