// The play area of a merge level and its HUD.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/ui/SoundChannel.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/Customers.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/RunningLevel.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

/// The HUD over the board: the customers served, the tokens of this play, and the pause and
/// info buttons. The back key pauses.
class GamePlayHudView : public UIView {
    COMPONENT(GamePlayHudView, UIView, txtToken, txtCustomer, btnPause, btnInfo,
              Optional(tokenTarget))

public:
    Ref<Text> TokenTextObj() const { return txtToken; }
    Ref<Text> CustomerTextObj() const { return txtCustomer; }
    Ref<GameObject> TokenTarget() const { return tokenTarget; }

protected:
    bool HandleBackButton() override {
        // The event's lesson leads the level: the key waits for its end.
        if (!Adapter().EventData().isFtueRunning) OnPause();
        return true;
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnPause) OnPause();
        if (widget == btnInfo) OnInfo();
    }

private:
    static bool CanOpen() {
        const IMergeLevel* level = MergeLevel();
        return level && level->State() == LevelState::Playing &&
               !MergeEventAdapter::Me().isBackButtonDisabled;
    }
    void OnPause() {
        if (!CanOpen()) return;
        TrackUiButtonClick("merge_event_pause", "merge_game_play");
        ShowDialog(EventScreen::Pause);
    }
    void OnInfo() {
        if (!CanOpen()) return;
        TrackUiButtonClick("merge_event_pause", "merge_game_info");
        ShowDialog(EventScreen::GamePlayInfo);
    }

    Ref<Text> txtToken;
    Ref<Text> txtCustomer;
    Ref<ui::UIWidget> btnPause;
    Ref<ui::UIWidget> btnInfo;
    Ref<GameObject> tokenTarget;
};
REGISTER(GamePlayHudView);

/// The play area of one level play: it brings its HUD, the event's look, the level's music, and
/// starts the level at the end of the frame it was made in.
class GamePlayHandler : public Component {
    COMPONENT(GamePlayHandler, Component, hudParent, kitchen, soundId, Optional(leftPillar),
              Optional(rightPillar), Optional(gamePlayBg), Optional(decorationParent))

protected:
    void Awake() override {
        if (const auto generic = Adapter().GenericAssets(); generic && generic->gamePlayHud) {
            hud = generic->gamePlayHud.Instantiate(hudParent)->GetComponent<GamePlayHudView>();
        }
        if (hud) {
            kitchen->SetHudTexts(hud->CustomerTextObj(), hud->TokenTextObj());
            CustomerBehaviour::tokenTarget = hud->TokenTarget();
        }
        SetupEventSpecificInfo();
        Subscribe<LevelEndSignal>(&GamePlayHandler::PauseBgSound);
        start = StartRoutine(StartGame());
    }
    void OnDestroy() override {
        start.Stop();
        ui::SoundChannel::StopSound(kMusicGroup);
        CustomerBehaviour::tokenTarget = nullptr;
    }
    void OnApplicationFocus(bool hasFocus) override {
        // Away from the game, the level waits under its pause popup; a lesson stands still anyway.
        const IMergeLevel* level = MergeLevel();
        if (!hasFocus && level && level->State() == LevelState::Playing && !IsPauseShowing() &&
            !Adapter().EventData().isFtueRunning) {
            ShowDialog(EventScreen::Pause);
        }
    }

private:
    static constexpr char kMusicGroup[] = "BGGroup";

    Routine StartGame() {
        co_await EndOfFrame();
        PlayBgSound();
        try {
            Fire<LevelStartSignal>();
            Fire<MergeLevelStartSignal>();
        } catch (const std::exception& error) {
            Log::Error(kTag, error.what());
        }
        Log::Info(kTag, "[Merge Event] LevelStartSignal sent");
    }

    void PlayBgSound() {
        const SoundInfo* music = GetSoundInfo(soundId);
        if (music && music->clip) ui::SoundChannel::PlaySound(kMusicGroup, music->clip, true);
    }
    void PauseBgSound() { ui::SoundChannel::PauseSound(kMusicGroup, true); }

    /// The running event dresses the room: what it lacks, or has no place for, is left out.
    void SetupEventSpecificInfo() {
        const auto event = Adapter().EventAssets();
        if (!event) return;
        if (event->gamePlayBoardSidePillars) {
            for (const auto& pillar : {leftPillar, rightPillar}) {
                if (pillar) pillar->SetSprite(event->gamePlayBoardSidePillars);
            }
        }
        if (event->gamePlayBoardBg && gamePlayBg) gamePlayBg->SetSprite(event->gamePlayBoardBg);
        if (event->gamePlayDecorations && decorationParent) {
            event->gamePlayDecorations.Instantiate(decorationParent);
        }
    }

    Ref<Transform> hudParent;
    Ref<KitchenManager> kitchen;
    std::string soundId = "merge-level";
    Ref<SpriteRenderer> leftPillar;
    Ref<SpriteRenderer> rightPillar;
    Ref<SpriteRenderer> gamePlayBg;
    Ref<Transform> decorationParent;
    Ref<GamePlayHudView> hud;
    RoutineHandle start;
};
REGISTER(GamePlayHandler);

}  // namespace corvane::merge
