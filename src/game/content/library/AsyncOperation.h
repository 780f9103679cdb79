#pragma once

#include "game/content/library/Content.h"

namespace corvane::content {

/// `Cached` is answered from memory if it can be, `Single` only joins a load that is under way,
/// and `Transient` always loads by itself.
ENUM(AsyncOperationScope, Cached, Single, Transient);
ENUM(AsyncContinuationOptions, OnSuccess, OnFailure, OnCancelled, OnRetry, OnCached);
ENUM(UnloadMode, None, OnSceneChange, ManualLevelUnload);

/// One load, set up in a chain and then started:
///
///     AsyncOperation::Get(ContentKind::Texture, url).RetryIfFails(2).Then({this,
///     &Ad::Show}).Create();
///
/// It ends once, on a later frame, with `Then`, `Catch` or `OnCancelled`.
class AsyncOperation {
public:
    /// A bundle with a hash (SHA-256) is checked against it, and kept on disk under it.
    static AsyncOperation Get(ContentKind kind, std::string url, std::string hash = {});

    AsyncOperation& As(AsyncOperationScope scope);
    AsyncOperation& CancelAfter(double seconds);
    /// An attempt fails after so many real seconds without progress.
    AsyncOperation& SetTimeOut(double seconds);
    AsyncOperation& RetryIfFails(int retries);
    /// Lower values go first, and a load with no priority goes last.
    AsyncOperation& SetPriority(int priority);
    /// Takes the settings of a tag from `DownloadConfig`.
    AsyncOperation& SetTag(const std::string& tag);
    /// A file or a "folder/" in the cache; by default, named like the address.
    AsyncOperation& CacheToDisk(std::string path = {});
    AsyncOperation& LoadFromDiskIfExists();
    /// Has the result dropped from memory when the mode's moment comes, if `onUnload` agrees.
    AsyncOperation& Unload(UnloadMode mode, Callback<bool(const std::string&)> onUnload = {});

    AsyncOperation& Then(Action<const Content&> onThen);
    AsyncOperation& Catch(Action<const std::string&> onCatch);
    AsyncOperation& OnProgressUpdate(Action<float> progressUpdate);
    AsyncOperation& ContinueWith(Action<> onContinue, AsyncContinuationOptions outcome);

    AsyncOperation& Create();
    bool IsDone() const;

    /// The moment of `UnloadMode::ManualLevelUnload`.
    static void UnloadLevel();

private:
    struct Request;

    Shared<Request> request;
};

}  // namespace corvane::content
