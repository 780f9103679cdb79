// The content check's rule for a calendar restaurant's waves, which a download must keep too.

#include "game/calendar/data/CalendarSettings.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::calendar {

namespace {

const ContentRule wavesRule(
    [](ContentReport& report) {
        for (const auto& config :
             Resources::LoadAll<persistence::ConfigDataAsset>("ConfigSOs/KVR")) {
            const ContentPlace place{config->Path() + ".json"};
            const auto waves = config->GetObject<KVRLevelData>();
            // With none, a day would be played on the story level's data.
            if (waves.levelsData.empty()) report.Error(place, "the restaurant has no waves");
            if (waves.recommendedUpgrades.size() != waves.levelsData.size())
                report.Error(place, "every wave needs its offer of upgrades");
            for (std::size_t i = 0; i < waves.levelsData.size(); ++i) {
                const level::LevelData& wave = waves.levelsData[i];
                if (wave.custCount <= 0 || wave.mainGoalAmount <= 0 || wave.dishes.empty())
                    report.Error(place,
                                 Format("wave {0} needs customers, dishes and a target", i + 1));
            }
        }
    },
    {"KVR"});

}  // namespace

}  // namespace corvane::calendar
