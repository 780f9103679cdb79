#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/HttpMessage.h"
#include "services/Database.h"

namespace corvane::services {

using platform::HttpRequest;
using platform::HttpResponse;

/// Failed attempts by key, such as an account or an address, over the last quarter of an hour. An
/// empty key counts nothing. They are kept in the database, so that services that share one count
/// them together.
class Attempts {
public:
    explicit Attempts(Database& database) : database(database) {}

    static constexpr std::int64_t kWindowSeconds = 15 * 60;

    /// The key of a request's address; empty within the game, where there is only one.
    static std::string AddressKey(const std::string& address) {
        return address.empty() ? "" : "address " + address;
    }

    bool IsBlocked(const std::string& key, int limit);
    /// Counted once the request that failed is over, in a transaction of its own, since the
    /// request's own is undone.
    void Fail(const std::string& key);
    /// Stores the failures of the request that this thread served; called between requests.
    void Keep();
    /// Forgets them, as when the request is run again.
    static void Forget();

private:
    Database& database;
};

/// The other end of the game's network clients. Requests may come from several threads at once;
/// each runs in one transaction that is on disk before the answer leaves.
class Services {
public:
    static constexpr std::size_t kLargestBody = 2 * 1024 * 1024;

    /// The folder holds the files that an operator may edit, and the database unless a server's
    /// address is given (`postgresql://…`).
    explicit Services(std::string folder, const std::string& databaseAddress = "");
    /// For services that live inside the game: a database in `folder` that is damaged or emptied
    /// is logged and moved to `folder/damaged/` with its log, and the spare copy in `spareFolder`
    /// (see `KeepSpare`) takes its place, as it does for one that is missing. True if there was a
    /// database, or one had served and is gone, and no spare could stand in: they start afresh, and
    /// all that they held is lost. (A server calls it only with a whole spare, and otherwise keeps
    /// its file for its operator.)
    static bool SetAsideIfDamaged(const std::string& folder, const std::string& spareFolder);
    /// Whether a database in `folder` has served before: the first write that it answers while it
    /// keeps a spare marks it.
    static bool HasServed(const std::string& folder);
    /// From now on keeps a whole copy of the database in a folder apart: one now, and one after
    /// requests that wrote, at most once a minute. The writes answered in between are noted beside
    /// it, so that a restore can tell what the spare lacks.
    void KeepSpare(std::string spareFolder);
    /// Brings the spare up to date with every write answered, as the services stop.
    void RefreshSpareNow();
    /// The writes that were answered after the spare in `spareFolder` was made, and that a restore
    /// from it cannot bring back: "3 writes answered from … to … UTC (UpdateUserData 2, …)", or
    /// empty if it lacks none.
    static std::string UnsparedWrites(const std::string& spareFolder);

    /// Never throws.
    HttpResponse Handle(const HttpRequest& request);

    /// Deletes the kept rows that are past their time (`ExpiringRows`), a small batch to a
    /// transaction of its own, so that no request waits long behind one, and gives the file back
    /// the room they took. Answers how many went.
    int PruneExpired();
    /// Prunes now on a thread of its own, apart from any request, and then every few minutes,
    /// until the services stop.
    void PruneOnTimer();
    ~Services();

    /// An operator's JSON object, read anew for each request, once. While an edit has broken the
    /// file, its last good contents stand in.
    Json OperatorFile(const std::string& name);

    const std::string folder;
    Database database;
    Attempts failedLogins;

private:
    HttpResponse Answer(const HttpRequest& request);
    void Migrate();
    void MigrateUnlessRuined();
    /// Unless one was made within the minute, or nothing has been written since; `written` is the
    /// call of the request that has just written, if it did, to be noted while the spare lacks it.
    void RefreshSpare(const std::string& written, bool isStopping = false);
    void NoteUnspared(const std::string& written);

    std::mutex filesLock;
    std::map<std::string, Json> lastGoodFiles;
    std::mutex migrationLock;
    bool isMigrated = false;
    std::mutex spareLock;
    std::string spareFolder;
    int commitsInSpare = 0;
    std::chrono::steady_clock::time_point spareTime;
    std::mutex notesLock;
    std::string notesPath;
    std::mutex pruneLock;
    std::condition_variable pruneWake;
    bool isStopping = false;
    std::thread pruner;
};

/// A request on its way to its handler.
struct Exchange {
    /// The body, which must be a JSON object.
    Json Body() const;

    Services& services;
    const HttpRequest& request;
    std::string rest;  ///< the path beyond the route's, decoded
};

/// Thrown by a handler, it undoes whatever the request has changed.
struct Refusal {
    HttpResponse response;
};

/// What a request asks and who asks it, as `SenderOf` puts it: a request sent again must give the
/// same, however its secret fields were enciphered.
using Sender = std::string (*)(const Exchange&);

/// As a static, serves a path; one that ends in a slash serves all below it. A route that changes
/// something before any session names its sender: its requests are answered once (`AnswerOnce`).
struct Route {
    using Handler = HttpResponse (*)(const Exchange&);
    Route(const char* method, std::string path, Handler handler, Sender sender = nullptr);
};

/// A request that changed something keeps its answer this long, for a device that sends it again
/// because the answer never reached it: one that waited offline for a month still counts once. A
/// request that says it is older than this (`X-Request-Age`, in seconds) and has no kept answer is
/// refused (410, `RequestTooOld`) and changes nothing: its answer may have gone, and running it
/// again could count it twice.
inline constexpr std::int64_t kAnswerKeptSeconds = 45 * 24 * 3600;

/// As a static, a table whose rows go `keptSeconds` after their `at`, deleted apart from any
/// request by `Services::PruneExpired`. `key` names the columns that tell its rows apart.
/// A table with no index on `at` is walked by its `key`, a single integer column, a batch of its
/// rows at a time.
struct ExpiringRows {
    enum class Walk { ByTime, ByKey };
    ExpiringRows(const char* table, const char* key, std::int64_t keptSeconds = kAnswerKeptSeconds,
                 Walk walk = Walk::ByTime);
};
inline constexpr std::size_t kLongestRequestId = 64;

/// Every request that changes something is answered once under its id (`X-Request-Id`): `work`
/// runs once, and the answer of a run that changed something is kept with the id in the same
/// transaction, for the same request sent again to have as the first time. An id belongs to its
/// `owner`, the player whose session sends it (empty before any session); `asks` is what the
/// request asks, its body, or for a request before any session its sender as `SenderOf` puts it.
/// The same id with another path or another `asks` is refused (409, `RequestIdTaken`) and changes
/// nothing. Before
/// any session an id must have 32 to 64 characters, since its answer may hold a session or
/// credentials. The kept answer is enciphered under the id, which only a fingerprint of is stored.
/// Without an id, `work` simply runs.
/// With a `form`, only what `keep` takes of the answer is kept, and a resend is answered with what
/// `answer` makes of that; answers kept whole by older versions are answered as they were. The
/// `shape` of a plain success, if the request has one, is what it keeps when it succeeds plainly:
/// such a success is kept as nothing, and one that differs from it only in its numbers, flags and
/// nulls as those alone, in the clear. Anything else is kept sealed.
struct KeptForm {
    std::function<Json(const HttpResponse&)> keep;
    HttpResponse (*answer)(const Json& kept);
    std::function<Json()> shape = nullptr;
};
HttpResponse AnswerOnce(const Exchange& exchange, const std::string& owner, const std::string& asks,
                        const std::function<HttpResponse()>& work, const KeptForm* form = nullptr);
/// The device that sends a request (`DEVICE_ID`) and each member of its body by name, as `read`
/// gives it (by default as it stands).
std::string SenderOf(const Exchange& exchange,
                     std::string (*read)(const Exchange&, const std::string& name,
                                         const Json& value) = nullptr);

/// Every route served, as "METHOD PATH", in the order they were added.
std::vector<std::string> RouteNames();

/// As a static, changes the rows that an older version stored, once per database, in the same
/// transaction that marks it done.
struct Migration {
    Migration(const char* name, void (*change)(Services& services));
};

/// Thrown by a handler for slow work that must not hold the database, such as a password hash: the
/// request is undone, the work done, and the request run again with its result at hand.
struct SlowWork {
    std::function<void()> work;
};
/// What slow work has found for the request that this thread is serving.
std::map<std::string, std::string>& RequestMemo();

HttpResponse JsonResponse(const Json& body, int status = 200);
/// UTC epoch seconds.
std::int64_t Now();
/// Unguessable hexadecimal text.
std::string NewSecret(std::size_t bytes = 24);
/// What is stored in place of a secret.
std::string Fingerprint(std::string_view secret);

}  // namespace corvane::services
