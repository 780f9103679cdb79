// What the developer panel may do to the clan quests: make today's quests yesterday's, so that
// the next launch draws new ones.

#include "game/clans/quests/QuestData.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/time/ServerTime.h"

namespace corvane::clans::quests {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

void DecrementQuestGenerationDate() {
    questsRecord->questGeneratedTimestamp =
        core::ServerTime::LocalTime().UnixSeconds() - kSecondsPerDay;
    questsRecord.Save();
}

const debug::DebugAction questDate({.section = "Clans",
                                    .label = "Quests from yesterday",
                                    .run = DecrementQuestGenerationDate,
                                    .order = 60,
                                    .needsRestart = true});

}  // namespace
}  // namespace corvane::clans::quests
