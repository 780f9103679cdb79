#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "game/persistence/store/LocalDataStore.h"

namespace corvane::persistence {

/// Makes the saves of its lifetime one step on disk: a kill at any moment leaves all of them or
/// none. A grant and the mark that it was made belong in one:
///
///     const persistence::Transaction grant;
///     wallet->gems += 50;
///     wallet.Save();
///     offers->bought.push_back(offerId);
///     offers.Save();
///
/// The saves reach the disk when it ends. An exception that leaves it forgets them, and the records
/// that they touched read their files again. Scopes nest, and only the outermost writes; one inside
/// another that an exception leaves forgets only its own saves, so the outer one can go on without
/// them. It must not outlive the call that made it: one left open at the end of a frame is logged
/// and written.
class Transaction {
public:
    explicit Transaction(LocalDataStore& store = LocalDataStore::Main())
        : store(store), exceptions(std::uncaught_exceptions()) {
        store.BeginTogether();
    }
    ~Transaction() { store.EndTogether(std::uncaught_exceptions() == exceptions); }

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    LocalDataStore& store;
    int exceptions;
};

/// Runs `action` once the step around this call is handed to the disk, or at once outside any, and
/// never for a step that forgets its saves: what code deep inside a step asks of the services (a
/// report of trophies, a board read again), whose request waits for the disk as it leaves. Neither
/// this nor `OnceSaved` tells analytics: what a step tells is told inside it, and kept with it.
void AfterCommit(std::function<void()> action);

/// Runs `action` at the first frame that finds the step around this call on the disk (or, outside
/// any, every save so far), and never for a step that forgets its saves or that a kill cuts off:
/// what the player sees of a step (a deal's rewards, a win's screen, a grant's `Report`) and what
/// the device notes of it, so that nothing shows a reward that was not saved. A save that the disk
/// refused holds it back until a retry writes it. It may run after the call that asked has
/// returned, and after its screen has closed: it captures what it needs by value, a screen by
/// `Ref`. `refused`, if given, runs once at the first frame that finds the step handed to a disk
/// that refused it, for what must not wait on a retry that may never come (the popup chain, which
/// goes on meanwhile); `action` still runs once a retry has written the step.
void OnceSaved(std::function<void()> action, std::function<void()> refused = {});

/// Runs `action` at a moment when every save is on the disk: what tells the world outside the
/// device of saved goods (a purchase confirmed to the store) waits here.
inline void WhenOnDisk(std::function<void()> action) {
    LocalDataStore::Main().WhenOnDisk(std::move(action));
}

/// Runs `action` as the grant around this call is about to be written, so that what it tells is
/// told in the grant; false, and nothing kept, outside any. For a reporter that must wait for the
/// whole of a step (a reward that reports itself after it is credited) before it tells.
inline bool BeforeCommit(std::function<void()> action) {
    return LocalDataStore::Main().BeforeCommit(std::move(action));
}

/// What analytics hears inside `tell` is owed under `name`, with the grant around this call: see
/// `LocalDataStore::Owe`.
inline void Owe(const std::string& name, const std::function<void()>& tell) {
    LocalDataStore::Main().Owe(name, tell);
}
/// What is owed under `name` leaves now, once.
inline void Settle(const std::string& name) { LocalDataStore::Main().Settle(name); }
/// What is owed under `name` never leaves.
inline void Forgive(const std::string& name) { LocalDataStore::Main().Forgive(name); }

}  // namespace corvane::persistence
