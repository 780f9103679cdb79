/*
 * Brings in the event's JSON document and its art bundles, and keeps the results in memory for the
 * getters. The document is read synchronously and replaced only by text that parses. Each art
 * request goes through Fetch, which schedules the Fetching coroutine, takes a hold on the
 * downloaded bundle and loads one named holder from it. The public download methods then store
 * that holder in its typed field and report to the caller. All of them check the live-ops switch
 * first, and answer a switched-off event with a failure on the next frame.
 */
#include "game/events/merge/adapter/Resources.h"

#include <algorithm>

#include "game/core/time/CoroutineScheduler.h"
#include "game/events/merge/content/LiveOps.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::merge {

namespace {

// The label is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine Fetching(std::string label, ProgressCallback onProgress,
                 std::function<void(const std::string&)> onFetched) {
    const auto download = platform::ContentBundles::Download(label);
    while (!download->IsDone()) {
        if (onProgress) onProgress(download->Progress());
        co_await NextFrame();
    }
    // The loop can end before a full value was reported, so success sends the final 1 itself. A
    // failed download stays at its last value.
    if (onProgress && download->HasSucceeded()) onProgress(1);
    onFetched(download->error);
}

}  // namespace

bool ResourcesManager::StartDownloadMetaData() {
    if (!MergeEventLiveOpsHandler::Core().isActive) return false;
    const auto asset = Resources::Load<persistence::ConfigDataAsset>(kEventDocumentPath);
    // A missing asset becomes the text "null", which does not start with a brace and so takes the
    // same failure path as malformed text.
    return OnEventDataDownloadedSuccessful(asset ? asset->GetStringData() : "null");
}

bool ResourcesManager::OnEventDataDownloadedSuccessful(const std::string& text) {
    auto data = text.starts_with("{") ? TryFromJsonText<EventCoreData>(text) : std::nullopt;
    if (!data) {
        Log::Error(kTag, "Event data is not in Json format.");
        return false;
    }
    // Levels are sorted while the document is still local, so Data() never hands out an unsorted
    // one.
    for (EventMeta& event : data->events) event.levels.Sort();
    eventCoreData = std::move(data);
    Log::Info(kTag, "Event Json data Converted.");
    return true;
}

void ResourcesManager::Fetch(std::string label, std::string assetName, ProgressCallback onProgress,
                             std::function<void(Ref<Asset>, const std::string&)> onLoaded) {
    auto onFetched = [this, label, assetName, onLoaded](const std::string& error) {
        if (!error.empty()) return onLoaded(nullptr, error);
        // Holds are kept per label, so a repeated request reuses a live hold; one that is absent
        // or no longer held is made anew before the load.
        auto& hold = holds[label];
        if (!hold || !hold->isHeld) hold = MakeShared<platform::BundleHold>(label);
        const auto asset = hold->isHeld ? Resources::Load<Asset>(assetName) : nullptr;
        onLoaded(asset, asset ? std::string() : std::string(kNoAsset));
    };
    core::CoroutineScheduler::Schedule(Fetching(label, std::move(onProgress), onFetched));
}

std::string ResourcesManager::DownloadGenericAssets(ProgressCallback onProgress,
                                                    DoneCallback onComplete) {
    if (!MergeEventLiveOpsHandler::Core().isActive) {
        core::CoroutineScheduler::RunInNextFrame(
            {[onComplete] { onComplete(false, kKillSwitch); }});
        return {};
    }
    Fetch(GenericLabel(), "MergeEventGenericAssets", std::move(onProgress),
          [this, onComplete](Ref<Asset> asset, const std::string& error) {
              // Success is judged by the converted holder, not by the error text.
              genericAssets = RefTo<MergeEventGenericAssets>(asset.Get());
              onComplete(static_cast<bool>(genericAssets), error);
          });
    return GenericLabel();
}

std::string ResourcesManager::DownloadEventAssets(int id, ProgressCallback onProgress,
                                                  DoneCallback onComplete) {
    // Id 0 is refused just as a switched-off event is, with the same error text, and no download
    // starts.
    if (!MergeEventLiveOpsHandler::Core().isActive || id == 0) {
        core::CoroutineScheduler::RunInNextFrame(
            {[onComplete] { onComplete(false, kKillSwitch); }});
        return {};
    }
    eventId = id;
    Fetch(EventLabel(id), Format("MergeEvent{0}Assets", id), std::move(onProgress),
          [this, onComplete](Ref<Asset> asset, const std::string& error) {
              if (const auto holder = RefTo<MergeEventSpecificAssets>(asset.Get())) {
                  eventSpecificAssets = holder;
              }
              onComplete(asset && error.empty(), error);
          });
    return EventLabel(id);
}

std::string ResourcesManager::DownloadEventStickerAssets(int id, ProgressCallback onProgress,
                                                         DoneCallback onComplete) {
    if (!MergeEventLiveOpsHandler::Core().isActive) {
        core::CoroutineScheduler::RunInNextFrame(
            {[onComplete] { onComplete(false, kKillSwitch); }});
        return {};
    }
    // Stickers already loaded for this id need no bundle: the caller gets success on the next
    // frame, no progress calls, and an empty label.
    if (GetStickerAssets(id)) {
        core::CoroutineScheduler::RunInNextFrame({[onComplete] { onComplete(true, ""); }});
        return {};
    }
    Fetch(StickerLabel(id), Format("MergeEvent{0}Stickers", id), std::move(onProgress),
          [this, id, onComplete](Ref<Asset> asset, const std::string& error) {
              const auto holder = RefTo<StickerHolderAsset>(asset.Get());
              if (holder) stickers[id] = holder;
              onComplete(static_cast<bool>(holder), error);
          });
    return StickerLabel(id);
}

Ref<StickerHolderAsset> ResourcesManager::GetStickerAssets(int id) const {
    // A plain find leaves the map as it is, so asking for an unknown id adds no empty entry.
    const auto found = stickers.find(id);
    return found == stickers.end() ? nullptr : found->second;
}

// Keeps one chapter per event id, in ascending order. With chapters 3 and 7, adding 5 gives 3, 5,
// 7; adding another 5 changes nothing, since the first one stays.
void ResourcesManager::AddChapter(const Chapter& chapter) {
    if (std::ranges::any_of(chapters,
                            [&](const Chapter& c) { return c.eventId == chapter.eventId; })) {
        return;
    }
    chapters.push_back(chapter);
    std::ranges::sort(chapters, {}, &Chapter::eventId);
}

}  // namespace corvane::merge
