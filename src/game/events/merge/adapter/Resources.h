#pragma once

// Where the merge event's content comes from: the content document from its configuration module,
// and the art holders from content bundles of the services' storage.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/core/services/Singleton.h"
#include "game/events/merge/content/EventContent.h"
#include "game/events/merge/content/Holders.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::merge {

inline constexpr char kTag[] = "Merge-Event";
inline constexpr char kKillSwitch[] = "Kill Switch Activated";
inline constexpr char kNoAsset[] = "No Asset from Download System";

/// Progress from 0 to 1.
using ProgressCallback = std::function<void(float)>;
/// Success, and the error when there is none.
using DoneCallback = std::function<void(bool, const std::string&)>;

class ResourcesManager : public core::Singleton<ResourcesManager> {
public:
    static std::string GenericLabel() { return "merge-event-generic"; }
    static std::string EventLabel(int eventId) { return Format("merge-event-{0}-main", eventId); }
    static std::string StickerLabel(int eventId) {
        return Format("merge-event-{0}-stickers", eventId);
    }

    /// Reads the content document; false, keeping the one before, if it is not JSON events.
    bool StartDownloadMetaData();
    /// Accepts a document's text.
    bool OnEventDataDownloadedSuccessful(const std::string& text);
    const EventCoreData* Data() const { return eventCoreData ? &*eventCoreData : nullptr; }

    /// Each calls `onComplete` exactly once, on a later frame, and answers the bundle's label
    /// (empty when the event is switched off).
    std::string DownloadGenericAssets(ProgressCallback onProgress, DoneCallback onComplete);
    std::string DownloadEventAssets(int eventId, ProgressCallback onProgress,
                                    DoneCallback onComplete);
    std::string DownloadEventStickerAssets(int eventId, ProgressCallback onProgress,
                                           DoneCallback onComplete);

    Ref<MergeEventGenericAssets> GetGenericAssets() const { return genericAssets; }
    Ref<MergeEventSpecificAssets> GetEventSpecificAssets() const { return eventSpecificAssets; }
    Ref<StickerHolderAsset> GetStickerAssets(int eventId) const;

    /// The chapters of the sticker book, one per event whose stickers are here, by event id.
    const std::vector<Chapter>& Chapters() const { return chapters; }
    void AddChapter(const Chapter& chapter);

private:
    /// Fetches the label if it is missing, holds it, and loads the named holder from it.
    void Fetch(std::string label, std::string assetName, ProgressCallback onProgress,
               std::function<void(Ref<Asset>, const std::string&)> onLoaded);

    std::optional<EventCoreData> eventCoreData;
    Ref<MergeEventGenericAssets> genericAssets;
    Ref<MergeEventSpecificAssets> eventSpecificAssets;
    std::map<int, Ref<StickerHolderAsset>> stickers;
    std::map<std::string, Shared<platform::BundleHold>> holds;
    std::vector<Chapter> chapters;
    int eventId = 0;
};

}  // namespace corvane::merge
