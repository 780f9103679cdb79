#pragma once

#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateSignals.h"

namespace corvane::flow {

class WorldMapStateManager;

/// What a step shows frames after its turn, once what it grants is on the disk (a grant's `Report`
/// runs then). While it is held the chain waits for it, as for `WhenPanelsClear`; `Show` plays in
/// the step's turn, so that the state it opens is the step's own, and the chain asks again only
/// once that state has closed. Let go with the map still uncovered (nothing shown, a grant that
/// was forgotten, or one that the disk refused and that shows only once a retry writes it), the
/// chain goes on without the step. Empty, as outside the chain, or let go, it shows at once.
class LaterShow {
public:
    void Show(const Action<>& show) const;
    /// The chain need wait no longer: what is still to show comes by itself, if ever.
    void LetGo() const;

private:
    friend class WorldMapStateManager;
    struct Held;
    std::shared_ptr<Held> held;
};

/// The home screen between levels. Whenever it becomes the top state it runs the chain of
/// automatic popups, which features fill with `AutoPopupStep`s. It lives for the whole run.
class WorldMapStateManager : public StateManager {
    COMPONENT(WorldMapStateManager, StateManager)

public:
    static inline const flow::State kState{"WorldMap"};
    static constexpr char kScene[] = "01_LandingScreen";

    static Ref<WorldMapStateManager> Instance();

    void Enter(const StateEvent& event) override;
    void Pause() override;
    void Resume() override;
    void Exit() override;

    /// Runs one pass of the chain.
    void ContinueWithAutoPopups();
    /// Starts a story that is due, and says whether it did.
    bool CheckForNarrative();
    /// Tells analytics that the player has arrived.
    void AnnounceArrival();

    /// For steps: runs `show` once no loading screen or panel covers the map. When `show` leaves
    /// the map uncovered, the chain goes on without the step that asked.
    void WhenPanelsClear(Action<> show);
    /// For steps: holds the chain for what the step will show on a later frame, as `LaterShow`
    /// says. Made outside a turn (as a step's screen closes), it holds the chain all the same, and
    /// what it shows is the map's own.
    LaterShow ShowLater();
    /// The chain's final action waits while `isBusy` answers true, or until its owner dies.
    void HoldFinalAction(Callback<bool()> isBusy);
    /// True when the map is on top and has nothing more to open by itself.
    bool IsIdle() const;
    /// True while the map is the top state and no step waits to cover it.
    bool IsUncovered() const { return canShowPreBoosterScreen && pendingShows == 0; }
    /// True for a place whose step led nowhere since the map was last covered, or whose state
    /// closed during the step's own turn this launch.
    bool HasLedNowhere(std::string_view place) const;

    /// Set after a story level, for the chain to consume.
    static inline bool openUpgradeMart = false;

    bool CanTriggerHUDIntroAnimation = true;
    bool CanTriggerHUDOutroAnimation = true;
    bool AutoPopupCheckFinished = false;
    /// True while the player is looking at the map.
    bool onWorldMap = false;
    /// True while a no-internet notice would interrupt nothing.
    bool showNoInternetPopup = false;
    /// True while the panel that covers a change of worlds is shown.
    bool isLoadingScreenDisable = false;
    /// True exactly while the map is the top state.
    bool canShowPreBoosterScreen = false;
    /// A level was played to its result, and the next one has not been offered yet.
    bool hasReturnedfromGameplay = false;

private:
    friend struct AutoPopupStep;
    friend class LaterShow;

    void Awake() override;
    void OnEnable() override;
    /// With the network back, a finished pass runs again for what waited on it.
    void OnBackOnline();
    void BeginPass();
    AutoPopupResult RunSteps();
    bool IsHeld() const;
    Routine ShowWhenPanelsClear(std::string place, Action<> show);
    Routine ExecuteAfterPopUps();
    Routine ContinueOnceClosed();
    /// Gives a place its turn; the chain does not run again inside it.
    void TakeTurn(const std::string& place, const Action<>& play);
    /// After a turn that claimed to cover the map and left it uncovered: the place has no turn
    /// until the map is covered again, or, if its state opened and closed at once, this launch.
    void NoteLedNowhere(const std::string& place);
    /// A show that a step promised has played, or will not: the chain goes on if the map is still
    /// uncovered.
    void EndPendingShow(const std::string& place);

    std::vector<Callback<bool()>> holds;
    RoutineHandle finalWait;
    /// A pass that waits for the state of a step just taken to be gone.
    RoutineHandle afterClosing;
    /// The place whose step has its turn.
    std::string turn;
    std::vector<std::string> ledNowhere;
    std::vector<std::string> closedAtOnce;
    int pendingShows = 0;
    /// Counts the map's visits, so that a show promised in one that has ended is not counted.
    int visit = 0;
    bool isCoveredInTurn = false;
    /// A state that a step opened covers the map; once it has closed, the map waits for its screen
    /// to go before the chain asks again.
    bool isCoveredByStep = false;
    bool isStepClosing = false;
    bool isPassUnderWay = false;
    bool isPassAgainDue = false;
};

}  // namespace corvane::flow
