// The marathon in a level: the stream clock that counts the seconds of play while a marathon
// runs, its counter on the level's HUD, the seconds that a won level adds, their line on the win
// screen, and what giving up would keep off it.

#include <utility>

#include "engine/support/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/services/DependencyResolver.h"
#include "game/core/time/TimeText.h"
#include "game/events/cookathon/CookathonSystem.h"
#include "game/events/cookathon/public/ICookathonSystem.h"
#include "game/level/public/LevelStatus.h"

namespace corvane::cookathon {

namespace {

constexpr char kTag[] = "Cookathon";

bool IsStoryLevel() { return level::CurrentLevelMode() == level::LevelMode::Normal; }

std::string TwoUnits(int seconds) {
    return core::GetRemainingTimeIn2digit(static_cast<double>(seconds));
}

/// A won level of the story adds its stream seconds to the marathon; a lost one adds nothing.
class StreamTimeCredit : public engine::Tracked {
public:
    StreamTimeCredit() { SignalManager::Subscribe(this, &StreamTimeCredit::OnLevelStatus); }

private:
    void OnLevelStatus(const level::UpdateLevelStatusSignal& status) {
        if (status.status != level::GameLevelStatus::Win ||
            status.mode != level::LevelMode::Normal) {
            return;
        }
        const auto score = Resources::Only<level::LevelScoreDataSO>();
        if (!score) return;
        CookathonSystem::Me().UpdateStreamTime(RoundToInt(score->streamTime));
    }
};

}  // namespace

/// Counts the level's stream seconds, in game time, while the level's clock runs and a marathon
/// is on.
class CookathonTimeManager : public Component {
    COMPONENT(CookathonTimeManager, Component)

    void OnEnable() override {
        Subscribe<level::GameplayTimerStartedSignal>([] { Fire(CookathonTimerStartSignal{}); });
        Subscribe<level::GameplayTimerStoppedSignal>([] { Fire(CookathonTimerEndSignal{}); });
        Subscribe<CookathonTimerStartSignal>(&CookathonTimeManager::StartStreamTimer);
        Subscribe<CookathonTimerPauseSignal>(&CookathonTimeManager::PauseStreamTimer);
        Subscribe<CookathonTimerEndSignal>(&CookathonTimeManager::StopStreamTimer);
    }

    void StartStreamTimer() {
        if (!IsStoryLevel() || !CookathonSystem::Me().IsEventActiveAndEnabled()) return;
        Log::Debug(kTag, "[Cookathon] Stream Time Started");
        if (!timer.IsRunning()) timer = StartRoutine(Timer());
    }

    void PauseStreamTimer() {
        if (!IsStoryLevel()) return;
        Log::Debug(kTag, "[Cookathon] Stream Time paused");
        StopStreamTimer();
    }

    void StopStreamTimer() {
        if (!IsStoryLevel() || !CookathonSystem::Me().IsEventActiveAndEnabled()) return;
        Log::Debug(kTag, "[Cookathon] Stream Time ended");
        timer.Stop();
    }

    Routine Timer() {
        const auto score = Resources::Only<level::LevelScoreDataSO>();
        co_await NextFrame();
        // The counter shows whole seconds: it hears of each new one, not of every frame.
        int shown = -1;
        while (score) {
            score->streamTime += Clock::DeltaTime();
            const int seconds = RoundToInt(score->streamTime);
            if (std::exchange(shown, seconds) != seconds)
                Fire(CookathonTimerRunningSignal{seconds});
            co_await NextFrame();
        }
    }

    RoutineHandle timer;
};
REGISTER(CookathonTimeManager);

/// The marathon's counter on the level's HUD: the total with this level's seconds.
class CookathonInGameUIWidget : public Component {
    COMPONENT(CookathonInGameUIWidget, Component, counter, counterText)

    void OnEnable() override {
        Subscribe<CookathonTimerStartSignal>(&CookathonInGameUIWidget::InitStream);
        Subscribe(&CookathonInGameUIWidget::UpdateTime);
        Subscribe<CookathonTimerPauseSignal>(&CookathonInGameUIWidget::UpdatePauseTime);
        Subscribe<CookathonTimerEndSignal>(&CookathonInGameUIWidget::ResetStream);
        InitStream();
    }

    void InitStream() {
        const auto& system = CookathonSystem::Me();
        counter->SetActive(IsStoryLevel() && system.IsEventActiveAndEnabled());
        updatedTime = system.TotalStreamTime();
        counterText->SetText(TwoUnits(updatedTime));
    }

    void UpdateTime(const CookathonTimerRunningSignal& signal) {
        updatedTime = CookathonSystem::Me().TotalStreamTime() + signal.time;
        counterText->SetText(TwoUnits(updatedTime));
    }

    void UpdatePauseTime() { counterText->SetText(TwoUnits(updatedTime)); }
    void ResetStream() { counterText->SetText(TwoUnits(0)); }

    Ref<GameObject> counter;
    Ref<Text> counterText;
    int updatedTime = 0;
};
REGISTER(CookathonInGameUIWidget);

/// The marathon's badge in the level's row of goals: recording while one runs, live while the
/// player takes part. With no marathon in the game its place in the row holds nothing.
class CookathonHudBadge : public Component {
    COMPONENT(CookathonHudBadge, Component, badge, recSprite, liveSprite, Optional(recText))

    void OnEnable() override {
        const auto* cookathon = core::DependencyResolver::Resolve<ICookathonSystem>();
        Object()->Parent()->SetActive(cookathon != nullptr);
        if (!cookathon) return;
        const bool isLive = cookathon->IsEventActiveAndEnabled();
        badge->SetSprite(isLive ? liveSprite : recSprite);
        if (recText) recText->SetText(core::Localize(isLive ? "LevelLive" : "LevelRec"));
    }

    Ref<Image> badge;
    Ref<Sprite> recSprite;
    Ref<Sprite> liveSprite;
    Ref<Text> recText;  ///< what the badge says: recording, or live while the marathon runs
};
REGISTER(CookathonHudBadge);

/// The win screen's line: the marathon's total so far.
class CookathonLevelWinLine : public Component {
    COMPONENT(CookathonLevelWinLine, Component, line, lineText)

    void Start() override {
        const auto& system = CookathonSystem::Me();
        line->SetActive(IsStoryLevel() && system.IsEventActiveAndEnabled());
        std::string text = core::Localize("CookathonMinutesStreamed");
        const auto at = text.find("HH:MM:SS");
        if (at != std::string::npos) text.replace(at, 8, TwoUnits(system.TotalStreamTime()));
        lineText->SetText(text);
    }

    Ref<GameObject> line;
    Ref<Text> lineText;
};
REGISTER(CookathonLevelWinLine);

/// The seconds that giving up would keep off the marathon, on the leave screen's page of events.
class CookathonAtStake : public Component {
    COMPONENT(CookathonAtStake, Component, timeText)

    void Awake() override {
        const auto score = Resources::Only<level::LevelScoreDataSO>();
        const int seconds = score ? RoundToInt(score->streamTime) : 0;
        const bool shows =
            IsStoryLevel() && CookathonSystem::Me().IsEventActiveAndEnabled() && seconds > 0;
        Object()->SetActive(shows);
        if (shows) timeText->SetText(TwoUnits(seconds));
    }

    Ref<Text> timeText;
};
REGISTER(CookathonAtStake);

void StartCreditingStreamTime() { static const StreamTimeCredit credit; }

}  // namespace corvane::cookathon
