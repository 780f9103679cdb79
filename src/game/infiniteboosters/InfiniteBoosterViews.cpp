// Where the player sees a running infinite booster: its time before a level, its badge in one.

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/UtcTimerUtility.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/core/ui/SoundSignals.h"
#include "game/infiniteboosters/InfiniteBoosters.h"
#include "game/infiniteboosters/public/InfiniteBoosterSignals.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::infiniteboosters {

namespace {

constexpr float kOverlayAlpha = 0.84f;
constexpr float kOverlayFadeIn = 0.125f;
constexpr float kOverlayFadeOut = 2.5f;
// Counted from level setup, not from the moment the goal screen closes.
constexpr float kSecondsBeforeFlight = 7;
constexpr float kSecondsBeforeFlightInTutorial = 2;

}  // namespace

/// The time left of one booster's period, before a level; hidden while it has none.
class InfiniteBoosterTimer : public Component {
    COMPONENT(InfiniteBoosterTimer, Component, boosterType, timerText)

    void OnEnable() override {
        const auto* controller = Controller();
        // An expiry below 1 counts as no period, so it is not turned into a date.
        const bool isRunning = controller && controller->GetExpiryTime(boosterType) >= 1 &&
                               controller->IsInfiniteBoosterActive(boosterType);
        Object()->SetActive(isRunning);
        // The check is made once per enable; nothing here shows the timer again if a period starts
        // later.
        if (!isRunning) return;
        const DateTime end =
            DateTime::FromUnixSeconds(static_cast<double>(controller->GetExpiryTime(boosterType)));
        // The timer is given the moment the period ends, not a length of time.
        countdown = core::UtcTimerUtility::CreateTimer(end, {this, &InfiniteBoosterTimer::OnTick},
                                                       {this, &InfiniteBoosterTimer::OnEnd});
    }

    void OnDisable() override {
        // Stops the ticks once the text is hidden. There is no countdown if the booster was not
        // running.
        if (countdown) countdown->StopTimer();
    }

    void OnTick(TimeSpan left, float) {
        timerText->SetText(core::GetRemainingTimeIn2digit(left.TotalSeconds()));
    }

    void OnEnd() {
        // InfiniteBoostersPanel listens for this and hides itself when no booster is left running.
        Fire(InfiniteTimerEndedSignal{boosterType});
        Object()->SetActive(false);
    }

    BoosterTypes boosterType = BoosterTypes::None;
    Ref<Text> timerText;
    Ref<core::UtcTimerUtility> countdown;
};
REGISTER(InfiniteBoosterTimer);

/// What holds the badges before a level: hidden while no booster runs for free.
class InfiniteBoostersPanel : public Component {
    COMPONENT(InfiniteBoostersPanel, Component)

    void OnEnable() override {
        Subscribe<InfiniteTimerEndedSignal>(&InfiniteBoostersPanel::Refresh);
        // Checked at once as well, since a period may have ended before the panel was listening.
        Refresh();
    }

    void Refresh() {
        // This only hides; showing the panel is left to others.
        if (!InfiniteBoosterToggle::Me().IsAnyInfiniteBoosterActive()) SetActive(false);
    }
};
REGISTER(InfiniteBoostersPanel);

/// One running booster in a level: first large with its duration, then small on the HUD, where
/// its ring runs down over the level's share of the period.
class InfiniteBoosterTemplateView : public Component {
    COMPONENT(InfiniteBoosterTemplateView, Component, boosterType, face, infiniteBoosterIcon,
              durationText, fillImage, ScaleFactor, animationDuration)

public:
    /// Shows the badge if its booster runs in this attempt.
    bool CheckAndInitView() {
        const auto* controller = Controller();
        // A running period is not enough: the booster must also have been applied.
        const bool isShown = controller && controller->IsInfiniteBoosterActive(boosterType) &&
                             InfiniteBoosterToggle::Me().WasApplied(boosterType);
        face->SetActive(isShown);
        durationText->SetText(Format("{0}s", InfiniteBoosterConfig::InGameDuration()));
        return isShown;
    }

    void MoveTo(Vec2 worldEnd) {
        durationText->SetActive(false);
        infiniteBoosterIcon->SetActive(false);
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        // Flight and shrinking run together, and the countdown starts after both, so the flight
        // takes nothing from the booster's time. By default that is one second, down to half size.
        Tween::Sequence(this)
            .Append(Tween::Path(Object(), {worldEnd}, animationDuration, false))
            .Join(Tween::Scale(Object(), ScaleFactor, animationDuration).SetEase(Ease::InOutQuad))
            .AppendCallback({this, &InfiniteBoosterTemplateView::StartBoosterTimer});
    }

    bool IsShown() const { return face->IsActiveSelf(); }

    void Reset() {
        // Ended first, or a flight under way would go on moving the badge after it is put back and
        // then start its countdown.
        Tween::KillAll(Object());
        isRunning = hasEnded = isGamePaused = false;
        GetTransform()->SetPosition(initialPosition);
        GetTransform()->SetScale(initialScale);
        fillImage->SetFillAmount(1);
        durationText->SetActive(true);
        infiniteBoosterIcon->SetActive(true);
        face->SetActive(false);
    }

private:
    void Awake() override {
        // Taken before any flight, as the place and size that Reset returns to. Reset therefore
        // relies on Awake having run.
        initialPosition = GetTransform()->Position();
        initialScale = GetTransform()->Scale();
        SignalManager::Subscribe<level::GameplayTimerStoppedSignal>(
            this, &InfiniteBoosterTemplateView::OnGameTimerStopped);
        SignalManager::Subscribe<level::OnGameResumedSignal>(
            this, &InfiniteBoosterTemplateView::OnGameResumed);
    }

    void OnDestroy() override { SignalManager::UnsubscribeAll(this); }

    void Update() override {
        if (!isRunning || isGamePaused) return;
        left -= Clock::DeltaTime();
        // The last frame can take the time below zero, so it is cut off there. With a duration of
        // 60 and 15 seconds left, the ring is a quarter full.
        fillImage->SetFillAmount(std::max(left, 0.f) / InfiniteBoosterConfig::InGameDuration());
        if (left > 0) return;
        // Both flags change before the signals go out, so the end is announced once and a resume
        // does not bring the badge back.
        isRunning = false;
        hasEnded = true;
        Fire(level::DeactivateBoosterSignal{{boosterType}});
        Fire(level::InfiniteInGameTimerEndSignal{boosterType});
        face->SetActive(false);
    }

    void StartBoosterTimer() {
        const float duration = InfiniteBoosterConfig::InGameDuration();
        // Update divides by this duration, so the countdown does not start without a positive one.
        // The badge then stays and no end is signalled.
        if (duration <= 0) {
            Log::Error("InfiniteBoosters", "Duration must be greater than 0!");
            return;
        }
        fillImage->SetFillAmount(1);
        left = duration;
        isRunning = true;
    }

    void OnGameTimerStopped() { isGamePaused = true; }

    void OnGameResumed() {
        isGamePaused = false;
        // A badge that has ended or was not shown is left out, because the check below could turn
        // its face on again while the period still runs.
        if (hasEnded || !IsShown()) return;
        // A period that ended while the level was paused: the booster stays for this level.
        if (!CheckAndInitView()) isRunning = false;
    }

    BoosterTypes boosterType = BoosterTypes::None;
    Ref<GameObject> face;  ///< all that shows; the badge itself stays awake to hear the level
    Ref<GameObject> infiniteBoosterIcon;
    Ref<Text> durationText;
    Ref<Image> fillImage;
    float ScaleFactor = 0.5f;
    float animationDuration = 1;

    Vec2 initialPosition;
    Vec2 initialScale;
    // Seconds left of the time granted inside the level, not of the whole period.
    float left = 0;
    bool isRunning = false;
    // Stays set until Reset, which the in-game view calls on level setup, on retry and at the end
    // of play.
    bool hasEnded = false;
    bool isGamePaused = false;
};
REGISTER(InfiniteBoosterTemplateView);

/// Dims the level while its free boosters are announced, and sends each to its place on the HUD.
class InfiniteBoosterInGameView : public Component {
    // Level setup shows the badges that apply and schedules their flights. The overlay appears
    // when the goal screen closes, or at once in the tutorial, and fades out as the first badge
    // leaves.
    COMPONENT(InfiniteBoosterInGameView, Component, infiniteBoosterTemplateViews, hudPositions,
              overlayImage)

    void Awake() override {
        SignalManager::Subscribe<level::OnLevelSetupSignal>(
            this, &InfiniteBoosterInGameView::OnLevelSetup);
        SignalManager::Subscribe<level::OnGoalScreenDisabled>(
            this, &InfiniteBoosterInGameView::EnableOverlayScreen);
        SignalManager::Subscribe<level::OnRetryLevelSignal>(this,
                                                            &InfiniteBoosterInGameView::ResetAll);
        SignalManager::Subscribe<level::GameplayEndSignal>(this,
                                                           &InfiniteBoosterInGameView::ResetAll);
        overlayImage->SetActive(false);
    }

    void OnDestroy() override { SignalManager::UnsubscribeAll(this); }

    void EnableOverlayScreen() {
        const auto& toggle = InfiniteBoosterToggle::Me();
        if (!toggle.IsAnyInfiniteBoosterActive() || !toggle.CanEnableAnyInfiniteBooster()) return;
        // Boosters may be running without any being applied to this attempt; the level is then not
        // dimmed.
        if (std::ranges::none_of(infiniteBoosterTemplateViews,
                                 [](const auto& badge) { return badge->IsShown(); })) {
            return;
        }
        overlayImage->SetActive(true);
        Tween::Fade(overlayImage, kOverlayAlpha, kOverlayFadeIn);
        ui::PlaySound(ui::SFXSoundID::LevelWinGraffeti);
    }

    void OnLevelSetup() {
        // Comes first, so flights still waiting from an earlier attempt are dropped and the badges
        // start from their places.
        ResetAll();
        const bool isTutorial = tutorials::TutorialStatus::isFTUELevel;
        for (std::size_t i = 0; i < infiniteBoosterTemplateViews.size(); ++i) {
            if (!infiniteBoosterTemplateViews[i]->CheckAndInitView()) continue;
            // Shown badges all get the same delay and so leave together. The index is kept because
            // it also picks the place on the HUD.
            After(isTutorial ? kSecondsBeforeFlightInTutorial : kSecondsBeforeFlight,
                  [this, i] { MoveTemplateToHUD(i); });
        }
        // Must follow the loop, since the overlay appears only if a badge is already shown.
        if (isTutorial) EnableOverlayScreen();
    }

    void MoveTemplateToHUD(std::size_t i) {
        const auto& badge = infiniteBoosterTemplateViews[i];
        // Checked again, as the badge may have been hidden during the delay. With three badges and
        // two places, the third (index 2) stays where it is.
        if (!badge->IsShown() || i >= hudPositions.size()) return;
        badge->MoveTo(hudPositions[i]->WorldPosition());
        // Badges leave at the same moment, so the first one starts the fade and the flag keeps the
        // others from starting it again.
        if (fading || !overlayImage->IsActive()) return;
        fading = true;
        Tween::Fade(overlayImage, 0, kOverlayFadeOut).OnComplete([this] {
            fading = false;
            overlayImage->SetActive(false);
        });
    }

    void ResetAll() {
        // Waiting flights are stopped before the badges are reset, so none can set off afterwards.
        StopAllRoutines();
        for (const auto& badge : infiniteBoosterTemplateViews) badge->Reset();
        Tween::KillAll(overlayImage);
        // The overlay and the flag are set by hand here, not left to the end of the fade that was
        // just stopped.
        overlayImage->SetActive(false);
        fading = false;
    }

    std::vector<Ref<InfiniteBoosterTemplateView>> infiniteBoosterTemplateViews;
    // Matched with the badges by index, so both lists must be in the same order.
    std::vector<Ref<Transform>> hudPositions;
    Ref<GameObject> overlayImage;
    bool fading = false;
};
REGISTER(InfiniteBoosterInGameView);

}  // namespace corvane::infiniteboosters
