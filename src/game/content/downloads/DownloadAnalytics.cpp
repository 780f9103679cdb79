/*
 * Turns the signals of content downloads into analytics events. A DownloadStartedSignal and a
 * DownloadEndedSignal are reported both as cloud events and through TrackStatus, and the ended one
 * also sends its outcome through SendStatus. A download made straight through
 * AddressableAssetDownloader arrives as its own signal and reports only that outcome.
 */
#include "engine/support/Regex.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/content/downloads/AddressableAssetDownloader.h"
#include "game/content/public/DownloadSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::content {

using namespace analytics;
using persistence::gameDataRecord;

/// Reports each download of a content bundle.
class AddressablesAnalytics : public Component {
    COMPONENT(AddressablesAnalytics, Component)

    void OnEnable() override {
        Subscribe<DownloadStartedSignal>([](const auto& download) {
            SendCloudEvent("addressable_download_start_event", {download.name});
            TrackStatus(download.name, "Started");
        });
        Subscribe(&AddressablesAnalytics::OnEnded);
        Subscribe<AddressablesDownloadedAnalyticsSignal>([](const auto& download) {
            // An error from the catalogue step goes before one from fetching the files.
            SendStatus(download.label.empty() ? "unknown" : download.label,
                       download.locationException.empty() ? download.dependenciesException
                                                          : download.locationException);
        });
    }

    void OnEnded(const DownloadEndedSignal& download) {
        // An empty message is what marks success, and it picks both the event's name and the
        // tracked status.
        const std::string& error = download.errorMessage;
        SendCloudEvent(error.empty() ? "addressable_download_success_event"
                                     : "addressable_download_fail_event",
                       {download.name, error}, {download.downloadTime});
        TrackStatus(download.name, error.empty() ? "Success" : "Failure");
        SendStatus(download.name, error);
    }

    /// The outcome, with the address that an error names apart from the rest of it. A long error
    /// is cut first, as the event holds no more, so an address past the cut is not told.
    static void SendStatus(const std::string& label, const std::string& fullError) {
        const std::string error = Shortened(fullError);
        // A host needs at least one dot to match; without a match the address is sent empty.
        const auto match = Regex::Match(error, R"(https?://([\w-]+\.)+[\w-]+(/[\w\- ./?%&=]*)?)");
        const std::string address = match ? match->front() : "";
        SendCloudEvent("asset_download_status",
                       {error.empty() ? "success" : "failed", Replace(error, address, ""), address,
                        label, NetworkStatus()});
    }

    // Counts characters rather than bytes, so the cut cannot split a UTF-8 sequence. An error of
    // 255 characters passes whole, while one of 256 comes back as its first 254.
    static std::string Shortened(const std::string& error) {
        const std::u32string characters = DecodeUtf8(error);
        if (characters.size() <= kLongestError) return error;
        return EncodeUtf8(std::u32string_view(characters).substr(0, kLongestError - 1));
    }
    static constexpr size_t kLongestError = 255;

    // Shares its event name with SendStatus but goes to another service with other fields, among
    // them the last restaurant unlocked when the event is sent.
    static void TrackStatus(const std::string& name, const char* status) {
        ZAVEventsManager::TrackEvent(
            "asset_download_status",
            {{"asset_id", name},
             {"download_status", status},
             {"restaurant_id", gameDataRecord->progress.lastUnlockedRestaurant}});
    }
};
REGISTER(AddressablesAnalytics);

}  // namespace corvane::content
