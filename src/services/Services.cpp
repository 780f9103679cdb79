#include "services/Services.h"

#include <filesystem>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"

namespace corvane::services {

using namespace engine;

namespace {

constexpr const char* kTag = "Services";
constexpr const char* kDatabaseFile = "services.db";
/// Runs of one request, when others wrote first or slow work had to be done outside it.
constexpr int kRunsPerRequest = 8;
/// Spare copies are made at most this often, so that copying never costs much: until the next
/// launch makes one, the spare may lack the last minute of writes.
constexpr auto kSpareInterval = std::chrono::minutes(1);

struct RouteEntry {
    std::string method;
    std::string path;
    Route::Handler handler;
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
            return route.handler({services, request, path.substr(route.path.size())});
        }
    }
    return Failure(404, "There is no such service.");
}

}  // namespace

Route::Route(const char* method, std::string path, Handler handler) {
    Routes().push_back({method, std::move(path), handler});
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

bool Services::SetAsideIfDamaged(const std::string& folder, const std::string& spareFolder) {
    const std::string file = folder + "/" + kDatabaseFile;
    const bool isThere = FileExists(file);
    if (isThere && Database::IsWhole(file)) return false;
    if (isThere) Log::Error(kTag, file + " is damaged; it is set aside");
    // A log left without its file belongs to no copy that could take the file's place.
    for (const char* part : {"", "-wal", "-shm"}) SetAsideFile(file + part, folder + "/damaged");
    const std::string spare = spareFolder + "/" + kDatabaseFile;
    if (FileExists(spare)) {
        MakeFolder(folder);
        if (Database::CopyWhole(spare, file)) {
            Log::Warning(kTag, file + " is restored from its spare copy");
            return false;
        }
        Log::Error(kTag, "The spare copy of " + file + " is damaged too");
    }
    if (isThere) Log::Error(kTag, "The services start afresh");
    return isThere;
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
    }
    RefreshSpare();
}

void Services::RefreshSpare() {
    const std::unique_lock hold(spareLock, std::try_to_lock);
    if (!hold || spareFolder.empty() || commitsInSpare == database.Commits()) return;
    const std::string file = folder + "/" + kDatabaseFile;
    if (!FileExists(file)) return;
    if (std::chrono::steady_clock::now() - spareTime < kSpareInterval) return;
    const CostScope cost("services spare copy");
    spareTime = std::chrono::steady_clock::now();
    commitsInSpare = database.Commits();
    if (!Database::CopyWhole(file, spareFolder + "/" + kDatabaseFile)) {
        Log::Warning(kTag, "The database is not whole; its spare copy is kept as it was");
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
    Database::WriteFromTheStart(false);
    const std::string path = request.url.substr(0, request.url.find('?'));
    const CostScope cost([&] { return "service " + path; });
    for (int run = 1;; ++run) {
        Attempts::Forget();
        try {
            MigrateUnlessRuined();
            HttpResponse response = Dispatch(*this, request);
            const CostScope commit("service commit");
            database.Commit();
            RequestMemo().clear();
            RefreshSpare();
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
