#include "services/Services.h"

#include <fmt/core.h>

#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"

namespace corvane::services {

using namespace engine;

namespace {

constexpr const char* kTag = "Services";
constexpr const char* kDatabaseFile = "services.db";
/// Runs of one request, when others wrote first or slow work had to be done outside it.
constexpr int kRunsPerRequest = 8;
/// Spare copies are made at most this often, so that copying never costs much: until the next
/// write or a clean stop makes one, the spare may lack the last minute of writes.
constexpr auto kSpareInterval = std::chrono::minutes(1);
/// Beside the spare: a line for each write answered since it was made, its time and its call.
constexpr const char* kUnsparedFile = "services.db.unspared";
/// Written once a database has been opened for the first time, and never removed by the services:
/// without it a folder whose database and spare are both gone would pass for a new one.
constexpr const char* kServedMark = "services.db.served";

struct RouteEntry {
    std::string method;
    std::string path;
    Route::Handler handler;
    Sender sender;
};

std::vector<RouteEntry>& Routes() {
    static std::vector<RouteEntry> routes;
    return routes;
}

HttpResponse Failure(int status, const char* message) {
    return JsonResponse(Json::Object({{"code", status}, {"message", message}}), status);
}

struct MigrationEntry {
    const char* name;
    void (*change)(Services&);
};

std::vector<MigrationEntry>& Migrations() {
    static std::vector<MigrationEntry> migrations;
    return migrations;
}

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS migrations (name TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS failedAttempts (key TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS failedAttemptsByKey ON failedAttempts (key, at);)");

std::vector<std::string>& FailuresOfThisRequest() {
    thread_local std::vector<std::string> failures;
    return failures;
}

HttpResponse Dispatch(Services& services, const HttpRequest& request) {
    if (request.body.size() > Services::kLargestBody) return Failure(413, "The body is too large.");
    const std::string path = platform::UnescapePath(request.url.substr(0, request.url.find('?')));
    for (const RouteEntry& route : Routes()) {
        const bool matches =
            route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path;
        if (matches && route.method == request.method) {
            const Exchange exchange{services, request, path.substr(route.path.size())};
            if (!route.sender) return route.handler(exchange);
            return AnswerOnce(exchange, "", route.sender(exchange),
                              [&] { return route.handler(exchange); });
        }
    }
    return Failure(404, "There is no such service.");
}

}  // namespace

Route::Route(const char* method, std::string path, Handler handler, Sender sender) {
    Routes().push_back({method, std::move(path), handler, sender});
}

std::vector<std::string> RouteNames() {
    std::vector<std::string> names;
    for (const RouteEntry& route : Routes()) names.push_back(route.method + " " + route.path);
    return names;
}

Migration::Migration(const char* name, void (*change)(Services&)) {
    Migrations().push_back({name, change});
}

std::map<std::string, std::string>& RequestMemo() {
    thread_local std::map<std::string, std::string> memo;
    return memo;
}

namespace {

/// The operator's files as the request that this thread serves has read them, by path: a
/// request reads each file once, however many of its parts ask.
struct ReadFiles {
    bool isServing = false;
    std::map<std::string, Json> files;
};

ReadFiles& FilesOfThisRequest() {
    thread_local ReadFiles read;
    return read;
}

/// Marks the time a request is served; nothing is kept past it.
struct Serving {
    Serving() { FilesOfThisRequest() = {.isServing = true, .files = {}}; }
    ~Serving() { FilesOfThisRequest() = {}; }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;
};

}  // namespace

bool Attempts::IsBlocked(const std::string& key, int limit) {
    if (key.empty()) return false;
    const Json count =
        database.Value("SELECT count(*) FROM failedAttempts WHERE key = ?1 AND at > ?2",
                       {key, Now() - kWindowSeconds});
    return count.AsInt64() >= limit;
}

void Attempts::Fail(const std::string& key) {
    if (!key.empty()) FailuresOfThisRequest().push_back(key);
}

void Attempts::Forget() { FailuresOfThisRequest().clear(); }

void Attempts::Keep() {
    const std::vector<std::string> failures = std::exchange(FailuresOfThisRequest(), {});
    if (failures.empty()) return;
    for (int run = 1; run <= kRunsPerRequest; ++run) {
        try {
            database.Run("DELETE FROM failedAttempts WHERE at <= ?1", {Now() - kWindowSeconds});
            for (const std::string& key : failures) {
                database.Run("INSERT INTO failedAttempts VALUES (?1, ?2)", {key, Now()});
            }
            database.Commit();
            break;
        } catch (const DatabaseBusy&) {
            database.RollBack();
            Database::WriteFromTheStart(true);
        } catch (const std::exception& error) {
            database.RollBack();
            Log::Error(kTag, std::string("Failed attempts cannot be counted: ") + error.what());
            break;
        }
    }
    Database::WriteFromTheStart(false);
}

Services::Services(std::string dataFolder, const std::string& databaseAddress)
    : folder(std::move(dataFolder)),
      database(databaseAddress.empty() ? folder + "/" + kDatabaseFile : databaseAddress),
      failedLogins(database) {
    MakeFolder(folder);
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
}

Services::~Services() {
    {
        const std::lock_guard hold(pruneLock);
        isStopping = true;
    }
    pruneWake.notify_all();
    if (pruner.joinable()) pruner.join();
}

namespace {

struct Expiring {
    std::string table;
    std::string key;
    std::int64_t keptSeconds;
    ExpiringRows::Walk walk;
};

std::vector<Expiring>& ExpiringTables() {
    static std::vector<Expiring> tables;
    return tables;
}

/// Rows to a transaction: a batch takes a few milliseconds, which a request may wait behind.
constexpr int kPrunedAtOnce = 200;
/// Pages handed back to the disk with each batch: its rows empty a page or two, and what other
/// deletes left goes back a little at a time, so that no batch moves many.
constexpr int kPagesGivenBackAtOnce = 16;
constexpr auto kPruneEvery = std::chrono::minutes(10);

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// One batch of a table's expired rows, deleted in the transaction at hand; `from` is where a walk
/// by key goes on, and `isDone` tells whether it has come to the end.
int PruneBatch(Database& database, const Expiring& expiring, std::int64_t& from, bool& isDone) {
    const std::string batch = std::to_string(kPrunedAtOnce);
    const std::int64_t before = Now() - expiring.keptSeconds;
    if (expiring.walk == ExpiringRows::Walk::ByTime) {
        const std::string sql = "DELETE FROM " + expiring.table + " WHERE (" + expiring.key +
                                ") IN (SELECT " + expiring.key + " FROM " + expiring.table +
                                " WHERE at < ?1 LIMIT " + batch + ")";
        const int removed = database.Run(sql.c_str(), {before});
        isDone = removed < kPrunedAtOnce;
        return removed;
    }
    const std::string& key = expiring.key;
    const std::string last = "SELECT MAX(" + key + ") FROM (SELECT " + key + " FROM " +
                             expiring.table + " WHERE " + key + " >= ?1 ORDER BY " + key +
                             " LIMIT " + batch + ") AS batch";
    const Json to = database.Value(last.c_str(), {from});
    if (to.IsNull()) {
        isDone = true;
        return 0;
    }
    const std::string sql = "DELETE FROM " + expiring.table + " WHERE " + key + " >= ?1 AND " +
                            key + " <= ?2 AND at < ?3";
    const int removed = database.Run(sql.c_str(), {from, to, before});
    isDone = to.AsInt64() == std::numeric_limits<std::int64_t>::max();
    from = to.AsInt64() + (isDone ? 0 : 1);
    return removed;
}

}  // namespace

ExpiringRows::ExpiringRows(const char* table, const char* key, std::int64_t keptSeconds,
                           Walk walk) {
    ExpiringTables().push_back({table, key, keptSeconds, walk});
}

int Services::PruneExpired() {
    try {
        MigrateUnlessRuined();
    } catch (const DatabaseBusy& error) {
        // Another writer held the database past its wait: the pruning comes at its next time, and
        // the thread goes on.
        database.RollBack();
        Database::WriteFromTheStart(false);
        Log::Warning(kTag, std::string("Expired rows are pruned later: ") + error.what());
        return 0;
    }
    int pruned = 0, batches = 0;
    double dearest = 0, spent = 0, dearestOwn = 0;
    for (const Expiring& expiring : ExpiringTables()) {
        std::int64_t from = std::numeric_limits<std::int64_t>::min();
        for (bool isDone = false; !isDone;) {
            const auto started = std::chrono::steady_clock::now();
            const double startedOwn = ThreadMilliseconds();
            const std::int64_t walked = from;
            try {
                const int removed = PruneBatch(database, expiring, from, isDone);
                // The pages that the batch emptied go back to the disk with it, and no single
                // transaction moves more than a few.
                if (removed > 0) database.GiveBackRoom(kPagesGivenBackAtOnce);
                database.Commit();
                pruned += removed;
            } catch (const DatabaseBusy&) {
                database.RollBack();
                from = walked;
                isDone = false;
            } catch (const std::exception& error) {
                database.RollBack();
                Log::Error(kTag, std::string("Expired rows cannot be pruned: ") + error.what());
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
            ++batches;
            spent += ms;
            dearest = std::max(dearest, ms);
            dearestOwn = std::max(dearestOwn, ThreadMilliseconds() - startedOwn);
            const std::lock_guard hold(pruneLock);
            if (isStopping) return pruned;
        }
    }
    if (pruned > 0) {
        // Its own time leaves out the waits for the processor of a busy machine.
        Log::Info(kTag, fmt::format("{} expired rows pruned in {} batches, {:.2f} ms each, the "
                                    "dearest {:.2f} ms ({:.2f} ms of the thread's own time)",
                                    pruned, batches, spent / batches, dearest, dearestOwn));
    }
    return pruned;
}

void Services::PruneOnTimer() {
    if (pruner.joinable()) return;
    pruner = std::thread([this] {
        for (std::unique_lock hold(pruneLock); !isStopping;
             pruneWake.wait_for(hold, kPruneEvery, [this] { return isStopping; })) {
            hold.unlock();
            PruneExpired();
            hold.lock();
        }
    });
}

bool Services::SetAsideIfDamaged(const std::string& folder, const std::string& spareFolder) {
    const std::string file = folder + "/" + kDatabaseFile;
    // A folder, or anything else that is not the file, in its place or its logs' is damage.
    const bool isThere = IsThere(file) || IsThere(file + "-wal") || IsThere(file + "-shm");
    if (isThere && Database::IsWhole(file)) return false;
    const bool hasServed = isThere || HasServed(folder);
    if (!isThere && hasServed) Log::Error(kTag, file + " is missing, though it has served before");
    if (isThere) Log::Error(kTag, file + " is damaged; it is set aside");
    // A log left without its file belongs to no copy that could take the file's place.
    for (const char* part : {"", "-wal", "-shm"}) SetAsideFile(file + part, folder + "/damaged");
    const std::string spare = spareFolder + "/" + kDatabaseFile;
    if (IsThere(spare)) {
        MakeFolder(folder);
        if (Database::CopyWhole(spare, file)) {
            const std::string lost = UnsparedWrites(spareFolder);
            Log::Warning(kTag, file + " is restored from its spare copy" +
                                   (lost.empty() ? ", which lacks no write that was answered"
                                                 : "; lost, as the spare lacks them: " + lost));
            SetAsideFile(spareFolder + "/" + kUnsparedFile, folder + "/damaged");
            return false;
        }
        Log::Error(kTag, "The spare copy of " + file + " is damaged too");
    }
    if (hasServed) Log::Error(kTag, "The services start afresh");
    return hasServed;
}

bool Services::HasServed(const std::string& folder) {
    // A folder or anything else in the mark's place is damage to it, not a first start.
    return IsThere(folder + "/" + kServedMark);
}

std::string Services::UnsparedWrites(const std::string& spareFolder) {
    const std::string path = spareFolder + "/" + kUnsparedFile;
    const std::string text = ReadFile(path + ".copying").value_or("") + ReadFile(path).value_or("");
    std::map<std::string, int> calls;
    std::int64_t first = 0, last = 0;
    int count = 0;
    for (const std::string& line : Split(text, '\n', true)) {
        const std::size_t space = line.find(' ');
        const std::int64_t at = ParseInt64(line.substr(0, space)).value_or(0);
        if (space == line.npos || at <= 0) continue;
        ++calls[line.substr(space + 1)];
        first = count++ == 0 ? at : std::min(first, at);
        last = std::max(last, at);
    }
    if (count == 0) return "";
    std::string byCall;
    for (const auto& [call, times] : calls) {
        byCall += fmt::format("{}{} {}", byCall.empty() ? "" : ", ", call, times);
    }
    const auto time = [](std::int64_t seconds) {
        return DateTime::FromUnixSeconds(double(seconds)).ToIso();
    };
    return fmt::format("{} write{} answered from {} to {} ({})", count, count == 1 ? "" : "s",
                       time(first), time(last), byCall);
}

void Services::KeepSpare(std::string folder) {
    {
        const std::lock_guard hold(spareLock);
        spareFolder = std::move(folder);
        MakeFolder(spareFolder);
        std::error_code error;
        std::filesystem::permissions(spareFolder, std::filesystem::perms::owner_all, error);
        commitsInSpare = -1;
        spareTime = {};
        const std::lock_guard noting(notesLock);
        notesPath = spareFolder + "/" + kUnsparedFile;
    }
    RefreshSpare("");
}

void Services::RefreshSpareNow() { RefreshSpare("", true); }

void Services::NoteUnspared(const std::string& written) {
    const std::lock_guard noting(notesLock);
    if (notesPath.empty() || written.empty()) return;
    AppendToFile(notesPath, fmt::format("{} {}\n", Now(), written));
}

void Services::RefreshSpare(const std::string& written, bool isStopping) {
    std::unique_lock hold(spareLock, std::defer_lock);
    if (isStopping) {
        hold.lock();
    } else if (!hold.try_lock()) {
        return NoteUnspared(written);  // a copy is being made, which may not hold this write
    }
    const std::string file = folder + "/" + kDatabaseFile;
    const std::string mark = folder + "/" + kServedMark;
    if (!spareFolder.empty() && IsPlainFile(file) && !IsThere(mark)) {
        WriteFile(mark, Clock::UtcNow().ToIso() + "\n");
    }
    const bool isDue =
        !spareFolder.empty() && commitsInSpare != database.Commits() && IsPlainFile(file) &&
        (isStopping || std::chrono::steady_clock::now() - spareTime >= kSpareInterval);
    if (!isDue) return NoteUnspared(written);
    const CostScope cost("services spare copy");
    spareTime = std::chrono::steady_clock::now();
    commitsInSpare = database.Commits();
    // The notes so far are of writes that the copy will hold; those noted during it may not be.
    const std::string notes = spareFolder + "/" + kUnsparedFile;
    {
        const std::lock_guard noting(notesLock);
        std::error_code error;
        std::filesystem::rename(notes, notes + ".copying", error);
    }
    if (Database::CopyWhole(file, spareFolder + "/" + kDatabaseFile)) {
        RemovePath(notes + ".copying");
    } else {
        Log::Warning(kTag, "The database is not whole; its spare copy is kept as it was");
        const std::lock_guard noting(notesLock);
        const std::string kept = ReadFile(notes + ".copying").value_or("");
        WriteFile(notes, kept + ReadFile(notes).value_or(""));
        RemovePath(notes + ".copying");
    }
}

HttpResponse Services::Handle(const HttpRequest& request) {
    HttpResponse response = Answer(request);
    failedLogins.Keep();
    return response;
}

HttpResponse Services::Answer(const HttpRequest& request) {
    RequestMemo().clear();
    const Serving serving;
    // A request under an id changes something. On the file, one whose first write comes after its
    // first read meets the writes of those that went in between, and runs again: half of them did
    // under a day's play. So it takes the writers' turn before it reads, as a request run again
    // does. On a server it would hold the writers' lock alone, and every other writer would wait.
    const bool isChange =
        !platform::FindHeader(request.headers, platform::kRequestIdHeader).empty();
    Database::WriteFromTheStart(isChange && !database.IsShared());
    const std::string path = request.url.substr(0, request.url.find('?'));
    const CostScope cost([&] { return "service " + path; });
    for (int run = 1;; ++run) {
        Attempts::Forget();
        try {
            MigrateUnlessRuined();
            HttpResponse response = Dispatch(*this, request);
            const CostScope commit("service commit");
            const bool hasWritten = database.Commit();
            RequestMemo().clear();
            RefreshSpare(hasWritten ? path.substr(path.rfind('/') + 1) : "");
            return response;
        } catch (const Refusal& refusal) {
            database.RollBack();
            RequestMemo().clear();
            return refusal.response;
        } catch (const SlowWork& slow) {
            database.RollBack();
            if (run < kRunsPerRequest) {
                slow.work();
                continue;
            }
            Log::Error(kTag, path + ": its slow work never settled");
        } catch (const DatabaseBusy& error) {
            database.RollBack();
            Database::WriteFromTheStart(true);
            if (run < kRunsPerRequest) continue;
            Log::Error(kTag, path + ": " + error.what());
        } catch (const std::exception& error) {
            database.RollBack();
            Log::Error(kTag, path + ": " + error.what());
        }
        RequestMemo().clear();
        return Failure(503, "The service is not available.");
    }
}

void Services::MigrateUnlessRuined() {
    try {
        Migrate();
    } catch (const DatabaseBusy&) {
        throw;
    } catch (const DatabaseError& error) {
        // Files and remote values need no database; everything else is refused with it.
        database.RollBack();
        Log::Error(kTag, std::string("The database cannot be brought up to date: ") + error.what());
    }
}

void Services::Migrate() {
    const std::lock_guard hold(migrationLock);
    if (isMigrated) return;
    Database::WriteFromTheStart(true);
    for (const MigrationEntry& migration : Migrations()) {
        if (!database.Value("SELECT 1 FROM migrations WHERE name = ?1", {migration.name}).IsNull())
            continue;
        migration.change(*this);
        database.Run("INSERT INTO migrations VALUES (?1)", {migration.name});
        database.Commit();
        database.Checkpoint();
        Log::Info(kTag, std::string("Stored rows are brought up to date: ") + migration.name);
    }
    database.Commit();
    Database::WriteFromTheStart(false);
    isMigrated = true;
}

Json Services::OperatorFile(const std::string& name) {
    const std::string path = folder + "/" + name;
    ReadFiles& read = FilesOfThisRequest();
    if (read.isServing) {
        if (const auto found = read.files.find(path); found != read.files.end())
            return found->second;
    }
    const auto json = Json::TryParse(ReadFile(path).value_or("{}"));
    const std::lock_guard hold(filesLock);
    Json& lastGood = lastGoodFiles.try_emplace(name, Json::Object()).first->second;
    if (json && json->IsObject()) {
        lastGood = *json;
    } else {
        Log::Error(kTag, name + " is not a JSON object");
    }
    if (read.isServing) read.files[path] = lastGood;
    return lastGood;
}

Json Exchange::Body() const {
    const auto body = Json::TryParse(request.body);
    if (!body || !body->IsObject()) throw Refusal{Failure(400, "The body is not a JSON object.")};
    return *body;
}

HttpResponse JsonResponse(const Json& body, int status) {
    HttpResponse response = HttpResponse::WithStatus(status, body.Dump());
    response.contentType = "application/json";
    return response;
}

std::int64_t Now() { return Clock::UtcNow().UnixSeconds(); }

std::string NewSecret(std::size_t bytes) { return ToHex(Random::SecureBytes(bytes)); }

std::string Fingerprint(std::string_view secret) { return ToHex(Sha256(secret)); }

}  // namespace corvane::services
