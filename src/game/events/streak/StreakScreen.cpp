// The streak screen: the ladder of levels up to the final milestone, the drone that climbs it
// or falls, two characters who cheer or sulk, the time left and the way to the next level.

#include "game/events/streak/StreakScreen.h"
#include "game/core/economy/EconomyEvents.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakAds.h"
#include "game/events/streak/StreakAssets.h"
#include "game/events/streak/StreakFlow.h"
#include "game/events/streak/StreakTimer.h"
#include "game/events/streak/public/StreakSignals.h"
#include "game/flow/public/DeepLinks.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/ui/public/BGSoundIdHandler.h"

namespace corvane::streak {

REGISTER(SETimerView);
REGISTER(UIStreakLevel);
REGISTER(UIStreakMilestone);

namespace {

constexpr char kTag[] = "Streak";
// Wait before markers that are already complete light up on loading; a level reached while the
// screen is open uses no delay.
constexpr float kCompletedDelay = 0.5f;

}  // namespace

// The slider is the bar from this marker to the next, so it is full only when the streak has gone
// past this level. At a streak of 3, markers 1 and 2 have full bars, 3 is complete with an empty
// bar, and 4 is neither.
void UIStreakLevel::LoadData(int lvlNumber, bool isLastLevel, std::uint32_t currentStreakLevel) {
    levelText->SetText(std::to_string(lvlNumber));
    if (levelFx) levelFx->SetText(std::to_string(lvlNumber));
    // No marker follows the last one, so its bar is hidden.
    progressSliderParent->SetActive(!isLastLevel);
    const auto number = static_cast<std::uint32_t>(lvlNumber);
    progressSlider->SetValue(number < currentStreakLevel ? 1 : 0);
    if (currentStreakLevel >= number) OnLevelComplated(levelCompletedAnimTrigger, kCompletedDelay);
}

// What counts is whether animTrigger is empty: if so the particle trigger plays, as for a level
// just reached, and otherwise the plain one, as on loading.
void UIStreakLevel::OnLevelComplated(const std::string& animTrigger, float delay) {
    const std::string trigger =
        animTrigger.empty() ? levelCompletedParticleAnimTrigger : levelCompletedAnimTrigger;
    After(delay, {this, [this, trigger] { circleMarker->SetTrigger(trigger); }});
}

void UIStreakLevel::OnLevelReset() { circleMarker->SetTrigger(levelResetAnimTrigger); }

// Starts from the bar's present value, so a half-filled bar does not jump. onComplete is called
// without a test and must not be empty.
void UIStreakLevel::TweenProgressSliderTo(float tweenDuration, bool completed,
                                          Action<Ref<UIStreakLevel>> onComplete) {
    Tween::Value(progressSlider->Value(), completed ? 1.0f : 0.0f, tweenDuration,
                 {this, [this](float value) { progressSlider->SetValue(value); }})
        .OnComplete({this, [this, onComplete] { onComplete(Ref<UIStreakLevel>(this)); }});
}

// After a reset the milestone has to be reached again, so its reward is shown again.
void UIStreakMilestone::OnLevelReset() {
    UIStreakLevel::OnLevelReset();
    ShowTooltipRewards(true);
}

/// The ladder: a marker per streak level, the milestones with their rewards.
class UIStreakEventLevelsScroll : public ui::UI {
    COMPONENT(UIStreakEventLevelsScroll, UI, levelTemplate, milestoneTemplate, container,
              sliderProgressDuration, sliderResetDuration)

public:
    // Fills in the plain levels between milestones, so that the marker of level n is at index n -
    // 1, as Marker relies on. Milestones 3 and 5 give plain 1 and 2, milestone 3, plain 4 and
    // milestone 5.
    void PopulateLevels(const std::vector<MilestoneData>& milestones,
                        std::uint32_t currentStreakLevel) {
        streakLevels.clear();
        std::uint32_t previous = 0;
        for (std::size_t m = 0; m < milestones.size(); ++m) {
            const MilestoneData& milestone = milestones[m];
            // Levels that do not rise add no markers, so the ladder stays bounded.
            if (milestone.level <= previous) continue;
            for (std::uint32_t level = previous + 1; level < milestone.level; ++level) {
                Add(levelTemplate.Instantiate(container), level, false, currentStreakLevel);
            }
            const bool isLast = m + 1 == milestones.size();
            const auto marker = milestoneTemplate.Instantiate(container);
            Add(marker, milestone.level, isLast, currentStreakLevel);
            marker->LoadReward(milestone);
            // Rewards show for milestones still ahead; one at exactly the current streak has been
            // reached and hides its own.
            marker->ShowTooltipRewards(milestone.level > currentStreakLevel);
            previous = milestone.level;
        }
    }

    /// Level 0 stands on the first marker.
    Ref<Transform> GetStreakLevelMarker(std::uint32_t level) const {
        // Unlike Marker, this clamps the level to the ladder: with 10 markers, level 0 gives the
        // first and level 12 the last. It is empty only when there are no markers.
        if (streakLevels.empty()) return {};
        const std::size_t index =
            std::min<std::size_t>(std::max<std::uint32_t>(level, 1) - 1, streakLevels.size() - 1);
        return streakLevels[index]->GetCircleMarker();
    }

    // Animates the ladder from the shown streak to the new one. Going from 3 to 4 fills the bar of
    // marker 3, then completes marker 4. A fall resets every marker from currentLevel down to the
    // first.
    void OnStreakChange(std::uint32_t currentLevel, std::uint32_t updatedLevel) {
        if (updatedLevel > currentLevel) {
            // No bar leads up to the first marker, so it completes at once.
            if (currentLevel == 0) return Marker(1)->OnLevelComplated("", 0);
            const auto updated = Marker(updatedLevel);
            Marker(currentLevel)
                ->TweenProgressSliderTo(sliderProgressDuration, true,
                                        {this, [updated](Ref<UIStreakLevel>) {
                                             // The new level can lie beyond the ladder, and then
                                             // there is no marker to complete.
                                             if (updated) updated->OnLevelComplated("", 0);
                                         }});
            return;
        }
        if (currentLevel == 0) return;
        ResetDownFrom(currentLevel);
    }

    // Hides the reward in the ladder before the milestone popup shows it; the cast is empty for a
    // plain level, which has none.
    void OnShowingMilestoneReward(std::uint32_t currentStreakLevel) {
        if (const auto marker = Marker(currentStreakLevel).As<UIStreakMilestone>()) {
            marker->ShowTooltipRewards(false);
        }
    }

    // Empty for level 0 and for levels above the ladder, so callers that can pass such levels must
    // test the result.
    Ref<UIStreakLevel> Marker(std::uint32_t level) const {
        if (level == 0 || level > streakLevels.size()) return {};
        return streakLevels[level - 1];
    }

    Template<UIStreakLevel> levelTemplate;
    Template<UIStreakMilestone> milestoneTemplate;
    Ref<Transform> container;
    float sliderProgressDuration = 1;
    // Spent on each bar, not on the whole fall: from level 5, four bars empty one after another
    // and take 1 in all at this default.
    float sliderResetDuration = 0.25f;
    // Ordered by level without gaps; level n is at index n - 1.
    std::vector<Ref<UIStreakLevel>> streakLevels;

private:
    void Add(Ref<UIStreakLevel> marker, std::uint32_t level, bool isLast, std::uint32_t current) {
        marker->LoadData(static_cast<int>(level), isLast, current);
        streakLevels.push_back(marker);
    }

    /// Each marker resets in turn, down to the first.
    void ResetDownFrom(std::uint32_t level) {
        // Resets this marker, then empties the bar that leads up to it, and goes on with the level
        // below when that bar is done. A level above the ladder resets nothing.
        const auto marker = Marker(level);
        if (!marker) return;
        marker->OnLevelReset();
        // Level 1 has no bar below it, and Marker(0) would be empty.
        if (level < 2) return;
        Marker(level - 1)->TweenProgressSliderTo(
            sliderResetDuration, false,
            {this, [this, level](Ref<UIStreakLevel>) { ResetDownFrom(level - 1); }});
    }
};
REGISTER(UIStreakEventLevelsScroll);

/// One of the screen's characters: idles from two tables in turn, cheers, sulks.
class SECharAnimController : public Component {
    COMPONENT(SECharAnimController, Component, skeleton, stalkerIdleAnimations, idleAnimations,
              levelCompleteAnim, streakLostAnim, eventWinAnim)

public:
    void PlayIdle() {
        // The old routine is stopped first; otherwise two would take turns replacing each other's
        // animation on the same track.
        idling.Stop();
        idling = StartRoutine(Idle());
    }
    void PlayLevelComplete() { Play(levelCompleteAnim, false); }
    void PlayStreakLost(bool loop, Action<> animEndCallback) {
        Play(streakLostAnim, loop);
        // Runs once, at the next completed animation. An empty callback clears one left from
        // before.
        onAnimCompleted = std::move(animEndCallback);
    }
    void PlayEventWin() { Play(eventWinAnim, true); }

    Ref<Skeleton> skeleton;
    std::vector<std::string> stalkerIdleAnimations;
    std::vector<std::string> idleAnimations;
    std::string levelCompleteAnim = "LevelWin_Stalker";
    std::string streakLostAnim = "Sad_Stalker";
    std::string eventWinAnim = "EventWin_Stalker";

private:
    void Awake() override { skeleton->completed.Add(this, &SECharAnimController::OnCompleted); }

    void Play(const std::string& animation, bool loop) {
        // Without this the idle routine would wake from its wait and replace the animation.
        idling.Stop();
        skeleton->SetAnimation(0, animation, loop);
    }

    void OnCompleted(const TrackEntry& entry) {
        // The callback is taken out before it runs, so it cannot run twice and may itself set a
        // new one. Idle animations complete through here too.
        if (auto callback = std::exchange(onAnimCompleted, {})) callback();
        // Only the level cheer leads back to idling from here; the sulk and the event cheer leave
        // that to their callers.
        if (entry.name == levelCompleteAnim) PlayIdle();
    }

    Routine Idle() {
        while (true) {
            // The flag flips on each pass while its old value picks the table, so the tables
            // alternate. It is a member, so the turn carries over when idling restarts.
            const auto& table = std::exchange(playStalkerIdle, !playStalkerIdle)
                                    ? stalkerIdleAnimations
                                    : idleAnimations;
            // An empty table ends the idling and leaves the last animation in place.
            if (table.empty()) co_return;
            const std::string name = table[static_cast<std::size_t>(
                Random::Cosmetic().Range(0, static_cast<int>(table.size())))];
            skeleton->SetAnimation(0, name, true);
            // Lasts two loops: a clip of 2 seconds plays for 4. The floor of 0.5 keeps a clip of
            // no length for 1 second, so the loop cannot spin without waiting.
            co_await Seconds(std::max(skeleton->DurationOf(name), 0.5f) * 2);
        }
    }

    Action<> onAnimCompleted;
    RoutineHandle idling;
    bool playStalkerIdle = true;
};
REGISTER(SECharAnimController);

/// The panel that tells how the streak works.
class UIStreakInfoPopup : public ui::UI {
    COMPONENT(UIStreakInfoPopup, UI, panel, infoCloseButton)

public:
    void ShowPopup() {
        isVisible = true;
        // Activated before the clip starts, since an inactive object's animator would not run it.
        panel->Object()->SetActive(true);
        panel->Play("PopIn");
    }
    // isVisible stays true until the clip has ended, so the screen's close button still goes to
    // the popup during it and does not close the screen behind.
    void HidePopup() {
        panel->Play("PopOut", {this, [this] {
                                   isVisible = false;
                                   panel->Object()->SetActive(false);
                               }});
    }

    bool isVisible = false;
    Ref<Animator> panel;
    Ref<ui::UIWidget> infoCloseButton;

private:
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == infoCloseButton) HidePopup();
    }
};
REGISTER(UIStreakInfoPopup);

// The screen's sequence: ShowIntro plays the intro, and after a delay ExecuteDroneAnimation acts
// on the last level result. A win flies the drone up and checks for a milestone; a loss drops it
// and signals the state manager, which answers through SetDroneOnLevelAfterFall. Taps are held off
// from the intro until the drone has settled.
class UIStreakEvent : public ui::UI {
    COMPONENT(UIStreakEvent, UI, closeButton, playButton, infoPopupButton, restaurentIcon,
              infoPopup, timerView, streakLevelsView, uiAnimator, drone, droneMover,
              mainCharacterAnimController, sideCharacterAnimController, droneSequenceDelay,
              droneTransitionDuration)

public:
    void ShowIntro(bool isFirstIntro) {
        SEDataSystem& system = SEDataSystem::Me();
        const SEProgressData& data = SEDataSystem::Data();
        firstIntro = isFirstIntro;
        timerView->SetEndTime(data.eventEndTime, {this, &UIStreakEvent::OnTimerEnded});
        // Built from the streak already shown, not the updated one, so that the change can be
        // animated afterwards.
        streakLevelsView->PopulateLevels(system.Milestones(), data.currentStreak);
        // In the first intro the drone is there from the start; otherwise it stays hidden until
        // ExecuteDroneAnimation has placed it.
        droneMover->Object()->SetActive(firstIntro);
        SetRestaurentIcon();
        // Each way through ExecuteDroneAnimation has to lift this again, directly or when its
        // animation ends.
        hold.Hold();
        uiAnimator->SetTrigger(firstIntro ? "FirstTimeIntro" : "RegularIntro",
                               {this, &UIStreakEvent::OnIntroAnimComplete});
    }

    // Ends the fall, either directly or once the restore popup has closed. The ladder resets only
    // if the streak was not restored.
    void SetDroneOnLevelAfterFall(std::uint32_t level) {
        SEDataSystem::Me().OnDisplayingStreakSequence();
        // Uses the level noted before the fall, so the reset starts from the right marker whatever
        // the record holds by now.
        if (!streakRestored) streakLevelsView->OnStreakChange(streakOnDronFall, 0);
        PlaceDrone(level);
        drone->SetTrigger("Idle");
        mainCharacterAnimController->PlayIdle();
    }

    bool IsTimerEnded() const { return isTimerEnded; }

    // StreakEventStateManager sets these before ShowIntro; a callback left empty is skipped.
    Action<> onPlayButtonClicked;
    Action<> onCloseButtonClicked;
    Action<> onMilestoneCompleted;

    Ref<ui::UIWidget> closeButton;
    Ref<ui::UIWidget> playButton;
    Ref<ui::UIWidget> infoPopupButton;
    Ref<ui::UIWidget> restaurentIcon;
    Ref<UIStreakInfoPopup> infoPopup;
    Ref<SETimerView> timerView;
    Ref<UIStreakEventLevelsScroll> streakLevelsView;
    Ref<Animator> uiAnimator;
    Ref<Animator> drone;
    /// What flies: the drone's own clips bob it about this point.
    Ref<Transform> droneMover;
    Ref<SECharAnimController> mainCharacterAnimController;
    Ref<SECharAnimController> sideCharacterAnimController;
    float droneSequenceDelay = 1;
    float droneTransitionDuration = 1;

private:
    void OnEnable() override { Subscribe<StreakRestoredSignal>(&UIStreakEvent::OnStreakRestored); }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == playButton && onPlayButtonClicked) return onPlayButtonClicked();
        if (widget == infoPopupButton) return infoPopup->ShowPopup();
        if (widget == closeButton) {
            // With the info popup open the close button closes that first, and the screen only on
            // a later tap.
            if (infoPopup->isVisible) return infoPopup->HidePopup();
            if (onCloseButtonClicked) onCloseButtonClicked();
        }
    }

    void SetRestaurentIcon() {
        const auto& progress = persistence::gameDataRecord->progress;
        if (auto icon = worldmap::RestaurantIconSelector::GetRestaurantIcon(
                progress.lastUnlockedRestaurant)) {
            // Without an icon for the restaurant the widget keeps the picture it has.
            restaurentIcon->SetSprite(icon);
        }
    }

    void OnIntroAnimComplete() {
        After(droneSequenceDelay, {this, &UIStreakEvent::ExecuteDroneAnimation});
    }

    void ExecuteDroneAnimation() {
        const SEProgressData& data = SEDataSystem::Data();
        // The first intro flies the drone from where it stands to the first marker; later ones
        // place it at the shown streak without a flight.
        if (firstIntro) {
            StartRoutine(SetDronePositionForFirstIntro());
        } else {
            PlaceDrone(data.currentStreak);
        }
        mainCharacterAnimController->PlayIdle();
        sideCharacterAnimController->PlayIdle();
        droneMover->Object()->SetActive(true);
        // A level started with no result reported counts as lost, just as a failed one does.
        const bool isLost = data.status == StreakLevelProgressStatus::LEVELFAILED ||
                            data.status == StreakLevelProgressStatus::LEVELSTARTED;
        if (data.status == StreakLevelProgressStatus::LEVELWON) {
            mainCharacterAnimController->PlayLevelComplete();
            streakLevelsView->OnStreakChange(data.currentStreak, data.updatedStreak);
            return MoveDroneToLevel(data.updatedStreak,
                                    {this, &UIStreakEvent::CheckMilestoneComplete});
        }
        // At a shown streak of 0 there is nothing to fall from, so a loss plays no fall.
        if (isLost && data.currentStreak != 0) {
            streakOnDronFall = data.currentStreak;
            // Loops until SetDroneOnLevelAfterFall puts the character back to idling, which may be
            // after the restore popup.
            mainCharacterAnimController->PlayStreakLost(true, {});
            drone->SetTrigger("Lose", {this, &UIStreakEvent::OnDroneFallAnimComplete});
            return;
        }
        // In the first intro the flight to the first marker lifts the hold when it ends.
        if (!firstIntro) hold.Lift();
    }

    Routine SetDronePositionForFirstIntro() {
        MoveDroneToLevel(1, {});
        co_return;
    }

    /// Over the level's marker, at the drone's own height, in its parent's units.
    Vec2 GetDronePositionForLevel(std::uint32_t level) const {
        const Vec2 here = droneMover->Position();
        const auto marker = streakLevelsView->GetStreakLevelMarker(level);
        if (!marker) return here;
        // World scale over own scale gives the parent's scale, which turns a world distance into
        // the parent's units. World scale 2 and own scale 0.5 make a unit of 4, so a shift of 40
        // moves the drone by 10. The floors of 0.001 prevent a division by zero.
        const float unit = droneMover->WorldScale().x / std::max(droneMover->Scale().x, 0.001f);
        const float shift = marker->WorldPosition().x - droneMover->WorldPosition().x;
        return {here.x + shift / std::max(unit, 0.001f), here.y};
    }

    void PlaceDrone(std::uint32_t level) {
        droneMover->SetPosition(GetDronePositionForLevel(level));
    }

    void MoveDroneToLevel(std::uint32_t level, Action<> onMoveCompleted) {
        drone->SetTrigger("Win");
        const Vec2 from = droneMover->Position();
        // Both ends are fixed when the flight starts, so the drone does not follow a marker that
        // moves meanwhile.
        const Vec2 to = GetDronePositionForLevel(level);
        Tween::Value(
            0, 1, droneTransitionDuration,
            {this, [this, from, to](float t) { droneMover->SetPosition(from + (to - from) * t); }})
            .OnComplete({this, [this, onMoveCompleted] {
                             // Lifted before the callback, because CheckMilestoneComplete may hold
                             // taps again for what comes next.
                             hold.Lift();
                             drone->SetTrigger("Idle");
                             if (onMoveCompleted) onMoveCompleted();
                         }});
    }

    void OnDroneFallAnimComplete() {
        // The side character sulks once and then idles, while the main one goes on sulking.
        sideCharacterAnimController->PlayStreakLost(
            false, {this, [this] { sideCharacterAnimController->PlayIdle(); }});
        hold.Lift();
        // The state manager decides from this signal whether to offer a restore or to set the
        // drone down.
        Fire<StreakEventDroneFallAnimSignal>();
    }

    void CheckMilestoneComplete() {
        SEDataSystem& system = SEDataSystem::Me();
        const std::uint32_t updated = SEDataSystem::Data().updatedStreak;
        // With no milestone the change is marked as shown here. At a milestone that is left to the
        // popup, which does it on claiming or on playing on, and which needs the updated streak to
        // find the milestone.
        if (!system.MilestoneAt(updated)) return system.OnDisplayingStreakSequence();
        hold.Hold();
        streakLevelsView->OnShowingMilestoneReward(updated);
        if (updated != system.FinalLevel()) return MilestoneReached();
        mainCharacterAnimController->PlayEventWin();
        sideCharacterAnimController->PlayEventWin();
        // At the final level the popup waits for the clip to end; at other milestones it opens
        // straight away.
        drone->SetTrigger("EventWin", {this, &UIStreakEvent::MilestoneReached});
    }

    void MilestoneReached() {
        hold.Lift();
        if (onMilestoneCompleted) onMilestoneCompleted();
    }

    void OnStreakRestored() { streakRestored = true; }

    // Only notes the end. The state manager's Update reads the flag, so the screen does not close
    // in the middle of a sequence that blocks taps.
    void OnTimerEnded() {
        Log::Info(kTag, "[SSE]Timer ended");
        isTimerEnded = true;
    }

    bool firstIntro = false;
    ui::TapBlock hold;
    bool streakRestored = false;
    bool isTimerEnded = false;
    std::uint32_t streakOnDronFall = 0;
};
REGISTER(UIStreakEvent);

/// The streak screen's state: fetches the screen's bundle, opens it and leads on from it.
class StreakEventStateManager : public flow::StateManager {
    COMPONENT(StreakEventStateManager, StateManager, streakEventPopupUI)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // Remembered so that Resume can tell an event that ended while covered from one that was
        // not active to begin with.
        wasEventActive = SEDataSystem::Me().IsEventActive();
        Subscribe<StreakEventDroneFallAnimSignal>(
            &StreakEventStateManager::OnDroneFallAnimComplete);
        ui::PlayMusic(ui::BGSoundID::StalkerStreakBg);
        // The screen opens only after the download has finished; a failed download closes the
        // state.
        DownloadSEAssets({this, &StreakEventStateManager::OnDownloadCompleted},
                         {this, [this] { flow::Close(*this); }});
        isStateActive = true;
    }

    void Pause() override {
        StateManager::Pause();
        isStateActive = false;
    }

    void Resume() override {
        StateManager::Resume();
        // The flag is cleared as it is read, so a later resume from another screen does not set
        // the drone down again.
        if (std::exchange(displayedStreakRestorePopup, false)) {
            if (const auto screen = Screen<UIStreakEvent>()) {
                // The record is read now, after the restore popup, so the drone lands on the
                // streak that the popup left behind.
                screen->SetDroneOnLevelAfterFall(SEDataSystem::Data().updatedStreak);
            }
        }
        // An event that ended while a screen covered this one closes it once that screen has.
        if (wasEventActive && !SEDataSystem::Me().IsEventActive()) return Close();
        isStateActive = true;
    }

    void Exit() override {
        StateManager::Exit();
        ui::PlayMusic(ui::BGSoundIdHandler::GetLandingScreenBGSoundID());
        isStateActive = false;
        hold = nullptr;
    }

    void OnDownloadCompleted() {
        // Taken before the screen's template is looked up and kept until Exit, so the bundle stays
        // held while the screen is open.
        hold = HoldSEAssets();
        if (!hold || !Template<>(streakEventPopupUI).Exists()) {
            Log::Warning(kTag, "[SSE] Asset loading failed");
            return flow::Close(*this);
        }
        OpenScreen(streakEventPopupUI);
        const auto screen = Screen<UIStreakEvent>();
        screen->onCloseButtonClicked = {this, &StreakEventStateManager::OnCloseClicked};
        screen->onPlayButtonClicked = {this, &StreakEventStateManager::OnPlayClicked};
        screen->onMilestoneCompleted = {this, [this] { Raise(kOpenStreakMilestone); }};
        // Reading the flag clears it, so the first intro plays once. The callbacks above are set
        // first because the intro leads on to them.
        screen->ShowIntro(std::exchange(SEDataSystem::Me().isFirstIntroPending, false));
    }

    void OnCloseClicked() { flow::Close(*this); }

    void OnPlayClicked() {
        const auto& progress = persistence::gameDataRecord->progress;
        // Without a life to play with, the lives event is raised and the streak screen stays open
        // beneath it.
        if (!economy::LifeSystem::Me().CanPlay())
            return flow::Raise(*this, economy::kOpenLivesEvent);
        // World 2 and restaurant 5 give "goto_restaurant?restaurant=w2r5".
        const std::string link =
            Format("goto_restaurant?restaurant=w{0}r{1}", progress.lastUnlockedWorld,
                   progress.lastUnlockedRestaurant);
        Log::Info(kTag, "[SSE] Navigate to Restaurant = " + link);
        flow::Close(*this);
        if (!flow::NavigateTo(link))
            Log::Warning(kTag, "[SSE] Navigate to Restaurant = " + link + " Failed");
    }

    void OnDroneFallAnimComplete() {
        const auto screen = Screen<UIStreakEvent>();
        if (!screen) return;
        // A restore is offered for a level that was started and has no result, if the ads handler
        // allows it. A failed level goes straight to the reset.
        const bool offersRestore =
            SEDataSystem::Data().status == StreakLevelProgressStatus::LEVELSTARTED &&
            SEAdsDataHandler().CanShowStreakRestorePopup();
        // The drone lands on marker 1 while the ladder resets to 0, since level 0 has no marker of
        // its own.
        if (!offersRestore) return screen->SetDroneOnLevelAfterFall(1);
        // Set before the popup is raised, since Resume reads it when the popup closes.
        displayedStreakRestorePopup = true;
        Raise(kOpenStreakRestore);
    }

    // Closes the screen once its timer has run out, but waits while another state covers it or
    // taps are blocked, so a running animation or an open popup is not cut off.
    void Update() override {
        const auto screen = Screen<UIStreakEvent>();
        if (isStateActive && screen && !ui::GameUIInteractionBlockManager::IsUiBlockerOn() &&
            screen->IsTimerEnded()) {
            // Cleared first, so that the next frames do not ask to close again.
            isStateActive = false;
            Close();
        }
    }

    std::string streakEventPopupUI = "StreakEventScreen";
    std::shared_ptr<platform::BundleHold> hold;
    bool displayedStreakRestorePopup = false;
    bool isStateActive = false;
    bool wasEventActive = false;
};
REGISTER(StreakEventStateManager);

}  // namespace corvane::streak
