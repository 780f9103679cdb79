#include "game/events/merge/adapter/LevelReports.h"

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

/// A level report for the events service, its properties in order.
struct TriggerZAVEvent {
    analytics::EventProperties properties;
};

/// Sends the twin of each "merge_level" line to the events service.
class ZavLevelReports : public core::Singleton<ZavLevelReports> {
public:
    ZavLevelReports() {
        SignalManager::Subscribe<TriggerZAVEvent>(this, [](const TriggerZAVEvent& event) {
            analytics::ZAVEventsManager::TrackEvent("merge_level", event.properties);
        });
    }
};

}  // namespace

void TrackMergeLevel(const std::string& status, int levelNo, long long tokenEarned,
                     const std::vector<std::string>& extra) {
    const MergeEvent* current = Adapter().CurrentEvent();
    const unsigned energy = current ? Adapter().EnergyBalance() : 0;
    const int attempts = current ? current->levelAttemptCount : 0;
    // The event that the level was played in, though a launch may have found it over.
    const std::string eventId = std::to_string(current ? current->id : Adapter().EventId());
    std::vector<std::string> attributes{eventId, status};
    attributes.insert(attributes.end(), extra.begin(), extra.end());
    TrackEvent("merge_level",
               {double(levelNo), double(tokenEarned), double(energy), double(attempts)},
               std::move(attributes));
    ZavLevelReports::Me();
    // The last two keys end in a blank, as the events service has always been sent them.
    Fire(TriggerZAVEvent{{{"levelStatus", status},
                          {"levelNo", levelNo},
                          {"tokenEarned", tokenEarned},
                          {"energyBalance", energy},
                          {"levelAttemptCount ", attempts},
                          {"eventID ", eventId}}});
}

void TrackMergeFtue(const std::string& step) {
    const MergeEvent* current = Adapter().CurrentEvent();
    TrackEvent("merge_ftue", {}, {std::to_string(current ? current->id : 0), step});
}

bool IsFirstSteps() {
    auto& progression = Adapter().EventData();
    const MergeEvent* current = Adapter().CurrentEvent();
    return progression.isFtueRunning ||
           (progression.NumberOfPlayedEvents() <= 1 && current && current->nextLevel == 1);
}

}  // namespace corvane::merge
