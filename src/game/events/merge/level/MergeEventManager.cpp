// The manager of the event's scene: a fresh play area for each level play, the level's results
// on their screens, the revive offer, the way back to the hub, restarts, and the level reports.

#include "game/core/time/CoroutineScheduler.h"
#include "game/events/merge/adapter/LevelReports.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/level/CustomerArt.h"
#include "game/events/merge/level/LevelManager.h"
#include "game/events/merge/level/LevelSignals.h"
#include "game/events/merge/public/MergeEventSignals.h"
#include "game/persistence/Transaction.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

// Holds at most one play object, replaced through Play and removed through DestroyGamePlay. The
// play reports back by signals: a win or a loss fills the shared score info and opens a screen,
// and a near loss may open the revive offer. The two revive flags belong to a single play, so
// DestroyGamePlay resets them along with the object.
class MergeEventManager : public Component, public ICustomerArtRetriever {
    COMPONENT(MergeEventManager, Component, gamePlayParent, bgParent, customerArtHolder)

public:
    Template<CustomerArtAnimator> GetCustomerArtByType(CustomerTypes type) const override {
        return customerArtHolder ? customerArtHolder->GetCustomerArtByType(type)
                                 : Template<CustomerArtAnimator>();
    }

protected:
    void Awake() override { ICustomerArtRetriever::Set(this); }

    void Start() override {
        // The event's room stands behind its hub and its levels, for as long as the scene does.
        const auto event = Adapter().EventAssets();
        if (event && event->bgWithAnimation) event->bgWithAnimation.Instantiate(bgParent);
    }

    void OnEnable() override {
        Subscribe(&MergeEventManager::OnBoardQuery);
        Subscribe(&MergeEventManager::OnLevelPlay);
        Subscribe<LevelEndSignal>(&MergeEventManager::OnLevelEnd);
        Subscribe(&MergeEventManager::OnLevelFinish);
        Subscribe(&MergeEventManager::OnLevelFail);
        Subscribe(&MergeEventManager::OnDontDestroyGamePlay);
        // Reached after either kind of revive, including the one OnDontDestroyGamePlay gives by
        // itself. The offer opens again for a later near loss in this play, while
        // isRevivedThisPlay keeps the kept revive from being given a second time.
        Subscribe<ContinueLevelGamePlaySignal>([this] {
            canShowReviveBooster = true;
            isRevivedThisPlay = true;
        });
        Subscribe(&MergeEventManager::OnQuit);
        Subscribe<RestartSignal>(&MergeEventManager::OnRestart);
    }
    void OnDestroy() override {
        // The waiting routine writes gamePlayObject through the captured this, so it must not
        // outlive the component.
        pendingPlay.Stop();
        pendingRevive.Stop();
        ICustomerArtRetriever::Clear(this);
    }

private:
    static Template<> GamePlayPrefab() {
        const auto generic = Adapter().GenericAssets();
        return generic ? generic->gamePlayPrefab : Template<>();
    }

    void OnBoardQuery(MergeEventBoardQuery& query) {
        // Joined with the value already there, so a yes given by another subscriber is not wiped
        // out.
        query.isAvailable = query.isAvailable || GamePlayPrefab().Exists();
    }

    // Without a prefab the signal goes back untouched and the present play stays. A level number
    // of 0 or less reports not started, yet still goes to Play, which then just removes the old
    // play. isStarted is set before the new object exists, as that is built in the next frame.
    void OnLevelPlay(MergeEventLevelPlaySignal& signal) {
        if (!GamePlayPrefab().Exists()) return;
        signal.isStarted = signal.levelNo > 0;
        Play(signal.levelNo);
    }

    // The number only decides whether a play starts; it is not handed to the new object.
    void Play(int levelNo) {
        DestroyGamePlay();
        if (levelNo <= 0) return;
        // Two requests within one frame would otherwise build two play objects; only the later one
        // survives.
        pendingPlay.Stop();
        pendingPlay = core::CoroutineScheduler::RunInNextFrame(
            {this, [this] {
                 // Cleared just before the object is built, so the last play's results stay
                 // readable until then and whatever the new play writes as it wakes is kept.
                 Adapter().LevelScoreInfo().Reset();
                 gamePlayObject = GamePlayPrefab().Instantiate(gamePlayParent);
                 gamePlayObject->SetName("MergeGamePlay");
                 gamePlayObject->SetActive(true);
             }});
    }

    void DestroyGamePlay() {
        if (gamePlayObject) Destroy(gamePlayObject);
        gamePlayObject = nullptr;
        canShowReviveBooster = true;
        isRevivedThisPlay = false;
        // A kept revive still waiting for its frame would otherwise fire into the next play.
        pendingRevive.Stop();
    }

    void OnLevelEnd() {
        // Only hidden here; the reference stays, so the next Play or a quit can destroy it.
        if (gamePlayObject) gamePlayObject->SetActive(false);
    }

    void OnLevelFinish(const LevelFinishSignal& signal) {
        auto& score = Adapter().LevelScoreInfo();
        score.levelNo = signal.LevelNo;
        score.tokenEarned = signal.EarnedToken;
        score.customerServed = signal.CustomerFullyServedCount;
        TrackMergeLevel("win", signal.LevelNo, signal.EarnedToken);
        if (IsFirstSteps()) TrackMergeFtue("5_level_win");
        // Told with the win's grant; shown once it is saved.
        persistence::OnceSaved([] { ShowScreen(EventScreen::LevelWin); });
    }

    void OnLevelFail(const LevelFailSignal& signal) {
        // Filled before TrackLoss, which takes the tokens from the score info and not from the
        // signal.
        auto& score = Adapter().LevelScoreInfo();
        score.levelNo = signal.LevelNo;
        score.tokenEarned = signal.EarnedToken;
        score.customerServed = signal.CustomerFullyServedCount;
        score.totalCustomer = signal.TotalCustomer;
        TrackLoss("lose");
        ShowDialog(EventScreen::LevelLose);
    }

    void OnDontDestroyGamePlay(const DontDestroyGamePlaySignal& signal) {
        Adapter().LevelScoreInfo().tokenEarned = signal.tokenEarned;
        // If several customers fail in a row, the first signal opens the offer and the rest stop
        // here until ContinueLevelGamePlaySignal sets the flag again.
        if (!canShowReviveBooster) return;
        canShowReviveBooster = false;
        // The kept revive is given without a popup or a loss report. paidReviveLevel is not
        // cleared here, so a play cut off once more can still get it.
        if (IsReviveKept()) {
            // Revived as the popup's purchase would, once the failing customer is done with.
            pendingRevive = core::CoroutineScheduler::RunInNextFrame(
                {this, [] {
                     Fire<RefillPatientMeterAndAddCustomerSignal>();
                     Fire<ContinueLevelGamePlaySignal>();
                 }});
            return;
        }
        TrackLoss("revive_option");
        ShowDialog(EventScreen::ReviveBooster);
    }

    /// A revive bought for this level in a play that a kill took, and none given in this one.
    bool IsReviveKept() const {
        const MergeEvent* current = Adapter().CurrentEvent();
        // The level must match as well: a revive paid on level 7 holds while nextLevel is 7 and no
        // longer counts once it is 8. Zero means none was bought.
        return !isRevivedThisPlay && current && current->paidReviveLevel > 0 &&
               current->paidReviveLevel == current->nextLevel;
    }

    /// A play left or started over has had the revive bought in it.
    static void ForgetPaidRevive() {
        MergeEvent* current = Adapter().CurrentEvent();
        // Nothing is saved when there is no revive to forget.
        if (!current || current->paidReviveLevel == 0) return;
        current->paidReviveLevel = 0;
        Adapter().SaveProgression(false);
    }

    void TrackLoss(const std::string& status) {
        // The level number comes from LevelManager because a revive offer writes only the tokens
        // into the score info.
        const Level* level = LevelManager::Me().CurrentLevel();
        TrackMergeLevel(status, level ? level->levelNo : 0, Adapter().LevelScoreInfo().tokenEarned);
        if (Adapter().EventData().isFtueRunning) TrackMergeFtue("5_level_lose");
    }

    void OnQuit(const QuitSignal& signal) {
        ForgetPaidRevive();
        // Destroying the play leaves the score info alone, so the report that follows can still
        // read it.
        DestroyGamePlay();
        if (signal.shouldTrackAnalytics) TrackLeaving("quit");
        Fire<ResetAllScreenSignal>();
        ShowScreen(EventScreen::EventHub);
    }

    void OnRestart() {
        ForgetPaidRevive();
        TrackLeaving("restart");
        Fire<ResetAllScreenSignal>();
        const MergeEvent* current = Adapter().CurrentEvent();
        // Without a current event this passes 0, and Play only clears the old play.
        Play(current ? current->nextLevel : 0);
    }

    void TrackLeaving(const std::string& status) {
        const auto& score = Adapter().LevelScoreInfo();
        // The balance is asked for only when there is a current event. Only a quit carries the
        // reason, "energy" at a balance of 0 and "unknown" otherwise; a restart sends an empty
        // list.
        const bool outOfEnergy = Adapter().CurrentEvent() && Adapter().EnergyBalance() == 0;
        std::vector<std::string> extra;
        if (status == "quit") extra.emplace_back(outOfEnergy ? "energy" : "unknown");
        TrackMergeLevel(status, score.levelNo, score.tokenEarned, extra);
    }

    Ref<Transform> gamePlayParent;
    Ref<Transform> bgParent;
    Ref<CustomerArtHolder> customerArtHolder;
    // Null from DestroyGamePlay until the next frame's routine has built the new play, so it is
    // checked before use.
    Ref<GameObject> gamePlayObject;
    // True while a near loss may still open an offer; false from that offer until the play
    // continues or is removed.
    bool canShowReviveBooster = true;
    bool isRevivedThisPlay = false;
    RoutineHandle pendingPlay;
    RoutineHandle pendingRevive;
};
REGISTER(MergeEventManager);

}  // namespace corvane::merge
