/*
 * Loads content from memory, disk, the install or the network, and hands it to callbacks. The
 * chained setters fill a shared Request; Create schedules Run, which waits a frame, lets Load find
 * the result and then reports. Load tries memory, then the cache file, then attempts with retries.
 * Bytes from disk and network both pass through Accept, which checks the hash, decodes and
 * remembers. InFlight holds one request for each pair of kind and address, so that equal loads can
 * join and urgent ones go first.
 */
#include "game/content/library/AsyncOperation.h"

#include "engine/support/Boundary.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "game/content/library/DownloadConfig.h"
#include "game/core/time/CoroutineScheduler.h"
#include "platform/http/Http.h"

namespace corvane::content {

namespace {

using Continuation = AsyncContinuationOptions;
using Key = std::pair<ContentKind, std::string>;

constexpr double kGateSeconds = 1;

/// The results that are remembered, and when each is to be dropped.
struct Memory {
    Memory() {
        Scenes::Changed().Add([this] { Release(UnloadMode::OnSceneChange); });
    }
    void Release(UnloadMode mode) {
        // The list is taken out first, so a callback may register a new entry without disturbing
        // the loop. An entry counts once: if its callback refuses, the result stays until Unload
        // is asked again.
        for (const auto& [key, agrees] : std::exchange(unloads[mode], {})) {
            if (!agrees || agrees(key.second)) results.erase(key);
        }
    }
    /// A picture is kept as its file, a small part of its pixels, and read again when it is
    /// asked for: most are remembered only to be found on disk later.
    void Remember(const Key& key, const Content& content, const std::string& bytes) {
        results[key] = key.first == ContentKind::Texture ? Content{.text = bytes} : content;
    }
    std::optional<Content> Recall(const Key& key) const {
        const auto known = results.find(key);
        if (known == results.end()) return std::nullopt;
        if (key.first != ContentKind::Texture) return known->second;
        return Content::Decode(key.first, known->second.text);
    }

    std::map<Key, Content> results;
    std::map<UnloadMode, std::map<Key, Callback<bool(const std::string&)>>> unloads;
};

Memory& TheMemory() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static Memory& memory = *new Memory;
    return memory;
}

}  // namespace

struct AsyncOperation::Request {
    // These pointers own nothing: Run holds its request and removes the entry before letting go.
    static std::map<Key, Request*>& InFlight() {
        static std::map<Key, Request*> requests;
        return requests;
    }

    static Routine Run(Shared<Request> self) {
        co_await Seconds(0);  // a frame first, always
        co_await self->Load();
        // Matched by request, not by key, since one that joined another load must not remove that
        // load's entry. This comes before Report, so a callback that asks for the same address
        // does not join a finished load.
        std::erase_if(InFlight(), [&](const auto& entry) { return entry.second == self.Get(); });
        self->isDone = true;
        Guard("AsyncOperation", [&] { self->Report(); });
    }

    Routine Load() {
        if (scope != AsyncOperationScope::Transient) {
            const bool hasJoined = InFlight().contains(key) && InFlight()[key] != this;
            co_await While(
                [&] { return !isCanceled && InFlight().contains(key) && InFlight()[key] != this; });
            // Single takes a remembered result only after joining, as the load it waited for may
            // just have left it there.
            if (hasJoined || scope == AsyncOperationScope::Cached) {
                result = TheMemory().Recall(key);
                if (result) co_return;
            }
            // Changes nothing for a request that Create has entered. One that joined a load
            // without a result takes its place here.
            InFlight().try_emplace(key, this);
        }
        const auto disk = checkInCache ? DiskFile() : std::nullopt;
        const auto kept = disk ? ReadFile(*disk) : std::nullopt;
        // A file with the wrong hash or unreadable content is passed over and fetched again. A
        // good one is used without waiting for priority.
        if (kept && Accept(*kept)) co_return;
        while (!isCanceled && ShouldWaitForPriority()) co_await Seconds(kGateSeconds);
        // The limit starts after the waits for joining and priority, and covers all the attempts
        // together.
        cancelAt = cancelAfter > 0 ? Clock::Time() + cancelAfter : cancelAt;
        while (!isCanceled) {
            co_await Attempt();
            // Retries come on top of the first attempt: with 2, the count goes 2, 1, 0 over three
            // failures, which makes three attempts and two OnRetry calls.
            if (result || isCanceled || retriesLeft-- <= 0) break;
            continuations[Continuation::OnRetry]();
        }
    }

    Routine Attempt() {
        // An asset of the install does not pass Accept, so it is neither hashed nor remembered
        // here.
        if (key.first == ContentKind::Packaged) {
            error = key.second;
            if (const auto asset = Resources::Load<Asset>(key.second)) result = {.asset = asset};
            co_return;
        }
        platform::WebRequest web = platform::Http::Get(key.second);
        for (double movedAt = Clock::RealTime(); !web.IsDone();) {
            // Any change in progress restarts the time-out, so a slow load may go on as long as it
            // moves.
            if (SetProgress(web.Progress())) movedAt = Clock::RealTime();
            isCanceled |= Clock::Time() >= cancelAt;
            // A time-out leaves isCanceled false, so Load may try again; a cancellation ends its
            // loop.
            if (isCanceled || (timeOut > 0 && Clock::RealTime() - movedAt > timeOut)) web.Abort();
            co_await NextFrame();
        }
        const platform::HttpResponse& response = web.Response();
        error = key.second + "\n" + (response.IsSuccess() ? "Unreadable content" : response.error);
        if (!response.IsSuccess() || !Accept(response.body)) co_return;
        const auto disk = cachePath ? DiskFile() : std::nullopt;
        if (disk && WriteFile(*disk, response.body)) {
            continuations[Continuation::OnCached]();
        }
    }

    // Results are remembered for every scope, Transient too, so a later Cached request can find
    // them.
    bool Accept(const std::string& bytes) {
        if (hash.empty() || hash == ToHex(Sha256(bytes)))
            result = Content::Decode(key.first, bytes);
        if (result) TheMemory().Remember(key, *result, bytes);
        return result.has_value();
    }

    // Cancellation is looked at first, so a result that still came in is not delivered. On failure
    // Catch runs before OnFailure, while on success OnSuccess runs before Then.
    void Report() {
        if (isCanceled) return continuations[Continuation::OnCancelled]();
        if (!result) {
            onCatch(error);
            return continuations[Continuation::OnFailure]();
        }
        SetProgress(1);
        continuations[Continuation::OnSuccess]();
        onThen(*result);
    }

    bool SetProgress(float value) {
        if (std::exchange(progress, value) == value) return false;
        progressUpdate(value);
        return true;
    }

    // Only loads of the same kind count: 1000 goes ahead of 1001, and equal priorities run side by
    // side. Transient loads are not in InFlight, so they wait for others but hold none back.
    bool ShouldWaitForPriority() const {
        return std::ranges::any_of(InFlight(), [&](const auto& entry) {
            return entry.first.first == key.first && entry.second->priority < priority;
        });
    }

    // For the address "a/pic.png?v=2", an unset or empty path gives "pic.png", "ads/" gives
    // "ads/pic.png", and "ads/top.png" is used as it is.
    std::optional<std::string> DiskFile() const {
        const std::string path = cachePath.value_or("");
        return CacheFile(path.empty() || path.ends_with('/') ? path + LastSegment(key.second)
                                                             : path);
    }

    Key key;
    std::string hash;
    AsyncOperationScope scope = AsyncOperationScope::Cached;
    double cancelAfter = 0;
    double timeOut = 0;
    int retriesLeft = 0;
    int priority = INT_MAX;
    std::optional<std::string> cachePath;
    bool checkInCache = false;

    Action<const Content&> onThen;
    Action<const std::string&> onCatch;
    Action<float> progressUpdate;
    std::map<Continuation, Action<>> continuations;

    std::optional<Content> result;
    std::string error;
    double cancelAt = HUGE_VAL;
    // Differs from a first progress of 0, so that one is reported too.
    float progress = -1;
    bool isCreated = false;
    bool isCanceled = false;
    bool isDone = false;
};

AsyncOperation AsyncOperation::Get(ContentKind kind, std::string url, std::string hash) {
    AsyncOperation operation;
    operation.request = MakeShared<Request>(Key{kind, std::move(url)}, hash);
    if (!hash.empty()) operation.CacheToDisk("bundles/" + hash).LoadFromDiskIfExists();
    return operation;
}

AsyncOperation& AsyncOperation::As(AsyncOperationScope scope) {
    request->scope = scope;
    return *this;
}

AsyncOperation& AsyncOperation::CancelAfter(double seconds) {
    // Fractions are dropped, so 2.9 becomes 2. Zero means no limit.
    request->cancelAfter = std::floor(seconds);
    return *this;
}

AsyncOperation& AsyncOperation::SetTimeOut(double seconds) {
    request->timeOut = seconds;
    return *this;
}

AsyncOperation& AsyncOperation::RetryIfFails(int retries) {
    request->retriesLeft = retries;
    return *this;
}

AsyncOperation& AsyncOperation::SetPriority(int priority) {
    request->priority = priority < 0 ? INT_MAX : priority;
    return *this;
}

AsyncOperation& AsyncOperation::SetTag(const std::string& tag) {
    // The settings are applied at this point of the chain, so setters called later replace them.
    if (const auto config = Resources::Load<DownloadConfig>("DownloadConfig")) {
        config->SetProperties(tag, *this);
    }
    return *this;
}

AsyncOperation& AsyncOperation::CacheToDisk(std::string path) {
    request->cachePath = std::move(path);
    return *this;
}

AsyncOperation& AsyncOperation::LoadFromDiskIfExists() {
    request->checkInCache = true;
    return *this;
}

AsyncOperation& AsyncOperation::Unload(UnloadMode mode,
                                       Callback<bool(const std::string&)> onUnload) {
    // Each mode has one entry for a key, so the latest call replaces the one before, even from
    // another operation.
    if (mode != UnloadMode::None) TheMemory().unloads[mode][request->key] = std::move(onUnload);
    return *this;
}

AsyncOperation& AsyncOperation::Then(Action<const Content&> onThen) {
    request->onThen = std::move(onThen);
    return *this;
}

AsyncOperation& AsyncOperation::Catch(Action<const std::string&> onCatch) {
    request->onCatch = std::move(onCatch);
    return *this;
}

AsyncOperation& AsyncOperation::OnProgressUpdate(Action<float> progressUpdate) {
    request->progressUpdate = std::move(progressUpdate);
    return *this;
}

AsyncOperation& AsyncOperation::ContinueWith(Action<> onContinue, Continuation outcome) {
    request->continuations[outcome] = std::move(onContinue);
    return *this;
}

AsyncOperation& AsyncOperation::Create() {
    if (std::exchange(request->isCreated, true)) {
        Log::Error("Downloads",
                   "Already started webRequest on current instance, cannot start another.");
        return *this;
    }
    if (request->scope != AsyncOperationScope::Transient) {
        // Entered now and not when the routine runs, so loads created in the same frame see one
        // another for joining and priority. A key that is taken keeps its first request.
        Request::InFlight().try_emplace(request->key, request.Get());
    }
    core::CoroutineScheduler::Schedule(Request::Run(request));
    return *this;
}

bool AsyncOperation::IsDone() const { return request->isDone; }

void AsyncOperation::UnloadLevel() { TheMemory().Release(UnloadMode::ManualLevelUnload); }

}  // namespace corvane::content
