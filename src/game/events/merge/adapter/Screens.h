#pragma once

// The merge event's screens: their ids, the signals that open and close them, and the base of
// every one of them.

#include <optional>

#include "engine/Engine.h"
#include "engine/animation/ParticleSystem.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::merge {

/// The event's own state, beneath all of its screens.
inline const flow::State kMergeEventState{"MergeEvent"};

ENUM(EventScreen, Intro = 0, EventHub = 1, HowToPlay = 2, EventInfo = 3, Scrapbook = 4,
     GamePaly = 5, Pause = 6, LevelWin = 7, LevelLose = 8, QuitConfirmation = 9,
     RestartConfirmation = 10, EventComplete = 11, PendingRewards = 12, EventExpire = 13,
     EnergyPurchase = 14, EventExtension = 15, EventExtensionCancellationConfirmation = 16,
     Store = 17, DownloadPopup = 18, Settings = 19, HudIcon = 20, GamePlayInfo = 21,
     InternetPopup = 22, ReviveBooster = 23);
/// `Show` replaces the top screen; `ShowAsDialog` stacks on it.
ENUM(ScreenOption, Show = 0, ShowAsDialog = 1);

class UIView;

struct ScreenChangeSignal {
    EventScreen Screen = EventScreen::EventHub;
    ScreenOption ShowHideOption = ScreenOption::Show;
};
/// Closes the screen that asks, wherever it stands, or the newest open screen of a kind; one
/// already leaving closes nothing.
struct GoBackOnScreenSignal {
    Ref<UIView> view;
    std::optional<EventScreen> screen;
};
/// Closes every screen.
struct ResetAllScreenSignal {};
/// Leaves the event: its scene for the map, or its screens on the map.
struct CloseEventSignal {};
/// Enters the event's scene.
struct LoadGamePlaySceneSignal {};
struct CheckForEventExpireSignal {};
struct CreateHudIconSignal {};
struct DestroyHudIconSignal {};
/// An expired or pending-rewards popup is on screen, or no longer.
struct EventExpiredPopupEnabledEvent {};
struct EventExpiredPopupDisabledEvent {};
/// The bought extension is granted: the offer, if it is still open, leads into the event.
struct EventExtendedSignal {};
/// A grant or purchase changed what the counters show.
struct TreasuryUpdated {};
/// The coins and gems over the event's screens show, while a screen that spends them is up, or
/// hide again.
struct EnableHudSignal {};
struct DisableHudSignal {};
/// A claim on the hub is about to pay: the counters come up for its reward to fly to.
struct ShowHudInMerge {};
/// A claimed reward flies from its tile to the counter of its kind, which then counts it in.
struct StartHudTrailSignal {
    /// The reward or reward group claimed.
    std::string rewardId;
    /// The tile it flies from.
    Ref<GameObject> rectPos;
    /// Runs once the reward has been counted in.
    Action<> action;
    Template<ParticleSystem> gemParticleSystem;
    Template<ParticleSystem> coinParticleSystem;
};

inline void ShowScreen(EventScreen screen, ScreenOption option = ScreenOption::Show) {
    Fire(ScreenChangeSignal{screen, option});
}
inline void ShowDialog(EventScreen screen) { ShowScreen(screen, ScreenOption::ShowAsDialog); }

/// The base of every screen of the event: made from its template when it is asked for, and
/// destroyed when it closes. The top one takes the back key.
class UIView : public ui::UI {
    COMPONENT(UIView, UI, screen, Optional(btnClose), Optional(loading), playSound, openSoundId,
              closeSoundId)

public:
    virtual void OnActivate() { isActivated = true; }
    virtual void OnDeactivate() { isActivated = false; }
    /// True when the key was taken.
    virtual bool HandleBackButton();
    virtual void OnCloseButtonClick();
    bool IsLoaderActive() const { return loading && loading->IsActive(); }
    /// Whether the screen played a sound of its own as it showed or closed; if not, the stack
    /// plays its default.
    bool PlayShowSound() const { return PlayOwnSound(openSoundId); }
    bool PlayHideSound() const { return PlayOwnSound(closeSoundId); }
    bool IsActivated() const { return isActivated; }

    EventScreen screen = EventScreen::EventHub;

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    /// Fills the screen each time it is enabled.
    virtual void UpdateView() {}
    /// The screen's other buttons.
    virtual void OnButton(Ref<ui::UIWidget> /*widget*/) {}
    /// Bought energy flies from one object to the other: `landed` runs as the first of it
    /// arrives, `done` once it is all there, or after `seconds` at the latest. With nothing to
    /// fly, both run after `seconds`.
    void FlyEnergy(const Template<ParticleSystem>& flight, const Ref<GameObject>& from,
                   const Ref<GameObject>& to, float seconds, Action<> landed, Action<> done);

    Ref<ui::UIWidget> btnClose;
    Ref<GameObject> loading;
    bool playSound = true;
    std::string openSoundId;
    std::string closeSoundId;

private:
    bool PlayOwnSound(const std::string& soundId) const;

    bool isActivated = false;
};

/// Closes this screen of the event, by identity: a second tap in the frame it leaves, or a tap on
/// a screen beneath, never closes another.
inline void GoBack(UIView& view) { Fire(GoBackOnScreenSignal{&view, {}}); }
/// Closes the newest open screen of this kind, for what opened it and is no screen of the event.
inline void CloseScreenOf(EventScreen screen) { Fire(GoBackOnScreenSignal{nullptr, screen}); }
inline void UIView::OnCloseButtonClick() { GoBack(*this); }

/// Tracks an analytics event with its texts.
void TrackEvent(const std::string& name, const std::vector<double>& metrics,
                std::vector<std::string> attributes);
void TrackUiButtonClick(const std::string& button, const std::string& screenName);
struct SoundInfo;

/// A sound of the event, its own before the shared one; none for an unknown or empty id.
const SoundInfo* GetSoundInfo(std::string_view soundId);
/// Plays a sound of the event, its own before the shared one.
void PlayMergeSound(std::string_view soundId);
/// Whether one of the event's screens is open.
bool IsMergeScreenOpen();
/// Starts the stack of the event's screens, which then listens for them.
void OpenScreenStack();

}  // namespace corvane::merge
