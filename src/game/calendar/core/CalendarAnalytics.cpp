/*
 * Reports how calendar waves end, and gives other reports the place where a wave is being played.
 * Both parts ask `ActiveWave()` and do nothing without one. The component notes the time at a
 * wave's start, and each of the three endings goes through `Report`, which sends it to three
 * analytics services. It also keeps the count of failed attempts and passes it on by signal, so
 * that the day's progress can store it.
 */
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/LevelReportQuery.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/Levels.h"

namespace corvane::calendar {

namespace {

using namespace analytics;

// While a wave plays, the reports of what is spent and used there name its restaurant, and give
// its day, its wave and the days complete after the amount.
const ReportContextSource waveContext([](ReportContext& context) {
    if (const auto wave = ActiveWave()) {
        context.mode =
            ReportContext::Mode{ToRestaurantId(wave->worldId, wave->restaurantId),
                                {wave->dayIndex, wave->currentWave, wave->completeDayCount}};
    }
});

}  // namespace

/// Reports the end of every wave of the calendar mode.
class KvrAnalytics : public Component {
    COMPONENT(KvrAnalytics, Component)

    void OnEnable() override {
        Subscribe<OnWaveStart>([this] { levelTime = Clock::Time(); });
        Subscribe<OnWaveCompleted>([this] { Report(kWon); });
        Subscribe<OnWaveFailed>([this] { Report(kLost); });
        Subscribe<OnWaveAbandoned>([this] { Report(kAbandoned); });
    }

    void Report(const Ending& ending) {
        const auto wave = ActiveWave();
        if (!wave) return;
        const level::LevelScore score;
        level::ILevels& loader = level::Levels();
        const unsigned id = ToRestaurantId(wave->worldId, wave->restaurantId);
        // Compared by address, so callers must pass `kLost` itself; a copy with the same contents
        // would not count as lost.
        const bool isLost = &ending == &kLost;
        // A win adds nothing to the count but still reports it, then clears it. Lost, abandoned,
        // won gives 1, 2, 2, and a win straight after that gives 0.
        const int attempts = levelFailedTimes + !ending.isWon;
        levelFailedTimes = ending.isWon ? 0 : attempts;
        Fire(WaveAttemptsSignal{attempts});
        // The last text and the last number change meaning with the ending. A lost wave sends the
        // sub-goal as text and the restaurant id as number; a won or abandoned one sends the id as
        // text and the attempts as number. The goal's type is left blank for a win.
        SendCloudEvent("level_complete",
                       {ending.cloud, ToLower(loader.GetData().levelDifficulty), "event_kvr",
                        ending.isWon ? "" : ToLower(EnumName(score.MainGoal().mainGoalType)),
                        isLost ? ToLower(loader.GetSubGoal()) : ToString(id)},
                       {score.CustomersFullyServed(), score["Likes"], score["DishesServed"],
                        Clock::Time() - std::exchange(levelTime, 0),
                        isLost ? static_cast<int>(id) : attempts});
        SendFirebaseEvent("KVRLevelComplete", {{"Result", ending.firebase}},
                          {{"Restaurant", id},
                           {"WaveNo", wave->currentWave},
                           {"DayNo", wave->dayIndex},
                           {"AttemptNo", attempts}});
        GameAnalyticsWrapper::TriggerGAKVRLevelCompleteEvent(ending.isWon, id, wave->dayIndex,
                                                             wave->currentWave);
    }

    double levelTime = 0;
    int levelFailedTimes = 0;
};
REGISTER(KvrAnalytics);

}  // namespace corvane::calendar
