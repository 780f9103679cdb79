/*
 * Checks the clocks, countdowns and delayed calls of the game. ServerTime supplies whole seconds,
 * Timer and TimerView count towards a moment on it, and Schedular and CoroutineScheduler count
 * running seconds. Tests move time with RunFor, Step or Clock::Skip, then compare progress values
 * or a string written by the callbacks. Callbacks that throw are used on purpose, to show that
 * other entries keep running.
 */
#include "game/core/helpers/AnimatorHandler.h"
#include "game/core/helpers/ButtonLockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/Schedular.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/TimerView.h"
#include "game/core/time/UtcTimerUtility.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

void Burn() { throw std::runtime_error("burnt"); }

TEST(ServerTime, MovesInWholeSecondsAndIgnoresTheDeviceClock) {
    const DateTime noon(2030, 5, 1, 12);
    ServerTime::SetServerTime(noon);
    RunFor(1.9);
    Clock::UseVirtual(DateTime(2040, 1, 1));
    // 1.9 seconds count as 1, and the jump of the device clock to 2040 changes nothing until
    // DeviceTime is chosen.
    EXPECT_EQ(ServerTime::OptionBasedTime(), noon.AddSeconds(1));
    ServerTime::SetTimeOption(TimeOptions::DeviceTime);
    EXPECT_EQ(ServerTime::OptionBasedTime().Year(), 2040);
}

TEST(TimeText, EveryCountdownTakesTheLargerUnitsInThePlayersLanguage) {
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
    // Two units are shown and the rest is cut off: 255300 seconds are 2 days, 22 hours and 55
    // minutes, which gives "2d:22h". A negative time reads as zero.
    const std::pair<std::string, const char*> english[] = {
        {GetRemainingTimeIn2digit(3599), "59m:59s"}, {GetRemainingTimeIn2digit(3600), "1h:00m"},
        {GetRemainingTimeIn2digit(86400), "1d:00h"}, {GetRemainingTimeIn2digit(255300), "2d:22h"},
        {GetRemainingTimeIn2digit(-5), "0m:00s"},
    };
    for (const auto& [text, expected] : english) EXPECT_EQ(text, expected);
    core::LocalizationManager::ChangeLanguage(core::Languages::French);
    EXPECT_EQ(GetRemainingTimeIn2digit(255300), "2j:22h");
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
}

TEST(Timer, FollowsTheClockAcrossASuspendAndCanBeMoved) {
    float progress = 0;
    int completions = 0;
    const int id = Timer::Me().Schedule({ServerTime::Now().AddSeconds(100),
                                         [&](TimeSpan, float done) { progress = done; },
                                         [&] { ++completions; }});
    // Skipping the clock stands for a suspend: 40 of 100 seconds have passed at the next tick, so
    // progress is 0.4.
    Clock::Skip(40);
    Step(2);
    EXPECT_FLOAT_EQ(progress, 0.4f);
    // 40 + 70 exceeds 100, so the timer completes once with progress held at 1. Its id is unknown
    // from then on.
    EXPECT_TRUE(Timer::Me().IncreaseProgress(id, 70));
    RunFor(2);
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Timer::Me().DecreaseProgress(id, 1));
}

TEST(Timer, AThrowingCompletionDisturbsNoOtherTicker) {
    ExpectCaughtExceptions();
    std::string heard;
    const DateTime now = ServerTime::Now();
    Timer::Me().Schedule({now, {}, Burn});
    Timer::Me().Schedule({now, {}, [&] {
                              // All three timers are due in the same pass. The tagged one is
                              // removed before its turn and must not run, while the one scheduled
                              // here runs two seconds later.
                              Timer::Me().RemoveAllByTag("doomed");
                              Timer::Me().Schedule({now.AddSeconds(2), {}, [&] { heard += 'b'; }});
                              heard += 'a';
                          }});
    Timer::Me().Schedule({now, {}, [&] { heard += 'x'; }, "doomed"});
    RunFor(3);
    EXPECT_EQ(heard, "ab");
}

TEST(Schedular, LoopsPausesAndContainsAThrowingCompletion) {
    ExpectCaughtExceptions();
    int rounds = 0;
    Schedular& schedular = Schedular::Me();
    schedular.Schedule({.seconds = 0.5f, .completeEvent = Burn});
    const int id =
        schedular.Schedule({.seconds = 1, .completeEvent = [&] { ++rounds; }, .isLooping = true});
    // Leaves the loop halfway through its third round. Neither the pause nor time scale 0 may
    // finish that round.
    RunFor(2.5);
    EXPECT_EQ(rounds, 2);
    schedular.Pause(id);
    RunFor(2);
    schedular.Resume(id);
    Clock::SetTimeScale(0);
    RunFor(2);
    EXPECT_EQ(rounds, 2);
    // Completes the round at once, without a frame passing. The 5 seconds would fill several
    // rounds, but only one is counted.
    schedular.IncreaseProgress(id, 5);
    EXPECT_EQ(rounds, 3);
}

TEST(Schedular, AProgressChangeAlsoAddsTheFramesTime) {
    std::vector<float> seen;
    Schedular& schedular = Schedular::Me();
    const int id = schedular.Schedule(
        {.seconds = 4, .tickEvent = [&](float progress) { seen.push_back(progress); }});
    // Keeps the elapsed time at 0 while the frame runs; the direct changes below still tick on a
    // paused item.
    schedular.Pause(id);
    RunFor(0.5);  // to give the frame a time
    const float frame = Clock::DeltaTime();
    ASSERT_GT(frame, 0);
    seen.clear();
    schedular.IncreaseProgress(id, 1);
    schedular.Set(id, 2);
    schedular.DecreaseProgress(id, 3);
    ASSERT_EQ(seen.size(), 3u);
    // The tick reports the share that is left, so it falls from 1 towards 0 as time is added.
    EXPECT_FLOAT_EQ(seen[0], 1 - (1 + frame) / 4);
    EXPECT_FLOAT_EQ(seen[1], 1 - (2 + frame) / 4);
    EXPECT_FLOAT_EQ(seen[2], 1 - frame / 4);  // clamped at 0 before the frame is added
}

TEST(Schedular, ARemovedItemIsStillFoundUntilThePassEndsButNotAfterRemoveAll) {
    int ticks = 0;
    Schedular& schedular = Schedular::Me();
    const int id = schedular.Schedule({.seconds = 4, .tickEvent = [&](float) { ++ticks; }});
    schedular.Remove(id);
    // Removal takes effect at the end of the pass, so the item can still be moved and still ticks.
    // RemoveAll, by contrast, drops its items immediately.
    EXPECT_TRUE(schedular.IncreaseProgress(id, 1));
    EXPECT_EQ(ticks, 1);
    Step();
    EXPECT_FALSE(schedular.IncreaseProgress(id, 1));
    const int other = schedular.Schedule({.seconds = 4, .tickEvent = [&](float) { ++ticks; }});
    schedular.RemoveAll();
    EXPECT_FALSE(schedular.IncreaseProgress(other, 1));
    EXPECT_EQ(ticks, 1);
}

TEST(CoroutineScheduler, ALoopOutlivesItsExceptionsAndOnlyRealTimeRunsWhilePaused) {
    // The loop throws at 2 and 4 seconds of real time, which makes two. Stopping it at 4.5
    // prevents a third at 6.
    ExpectCaughtExceptions(2);
    Clock::SetTimeScale(0);
    bool hasRun = false;
    // This one waits for game time, which stands still at scale 0.
    CoroutineScheduler::Schedule([&] { hasRun = true; }, 1);
    RoutineHandle loop = CoroutineScheduler::Schedule(Burn, 2, true, true);
    RunFor(4.5);
    loop.Stop();
    RunFor(3);
    EXPECT_FALSE(hasRun);
}

TEST(TimerView, ANewCountdownReplacesTheOld) {
    const auto view = Spawn<TimerView>(R"(<TimerView><Text name="timerText"/></TimerView>)");
    view->ScheduleTimer(ServerTime::Now().AddSeconds(2));
    view->ScheduleTimer(ServerTime::Now().AddSeconds(90));
    RunFor(5.7);
    // The clock moves in whole seconds, so 5.7 counts as 5, and 90 - 5 = 85 seconds are left of
    // the second countdown.
    EXPECT_EQ(view->GetComponentInChildren<Text>()->GetText(), "1m:25s");
}

TEST(UtcTimer, TicksAtOnceAndRemovesItselfAtItsEnd) {
    std::string heard;
    const auto timer = UtcTimerUtility::CreateTimer(
        Clock::UtcNow().AddSeconds(1.5), [&] { heard += 't'; }, [&] { heard += '!'; });
    // The first tick comes from CreateTimer itself, before any time has passed.
    EXPECT_EQ(heard, "t");
    RunFor(3);
    EXPECT_EQ(heard, "tt!");
    EXPECT_FALSE(timer);
}

TEST(ButtonLock, TakesOneTapASecond) {
    EXPECT_TRUE(ButtonLockManager::Me().OnButtonClick());
    RunFor(0.9);
    EXPECT_FALSE(ButtonLockManager::Me().OnButtonClick());
    RunFor(0.2);
    // 1.1 seconds after the accepted tap. The refused tap at 0.9 must not restart the wait, or
    // this one would be refused too.
    EXPECT_TRUE(ButtonLockManager::Me().OnButtonClick());
}

TEST(AnimatorHandler, CallsBackEvenIfTheAnimatorIsDestroyed) {
    const auto animator = Spawn<Animator>("<Animator/>");
    bool hasEnded = false;
    AnimatorHandler::PlayAnimation(animator, "PopIn", [&] { hasEnded = true; });
    Step(3);
    EXPECT_FALSE(hasEnded);
    // The caller may be waiting for the end of the animation, so losing the animator has to
    // release it as well.
    Destroy(animator->Object());
    EXPECT_TRUE(RunUntil([&] { return hasEnded; }, 2));
}

}  // namespace
}  // namespace corvane::test
