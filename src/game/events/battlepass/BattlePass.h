#pragma once

// The battle pass: events that run one at a time for their hours, with a rest between them. Marked
// customers bring points; points pass milestones; each milestone has a free reward and one for
// holders of the golden ticket, who also get perks while the event runs.

#include <optional>

#include "engine/support/DateTime.h"
#include "engine/support/OrderedMap.h"
#include "game/core/states/StateEvent.h"
#include "game/events/battlepass/BattlePassConfig.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/Reward.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::battlepass {

inline const flow::Event kOpenMainScreenEvent{"OpenBattlePass"};
inline const flow::Event kOpenIntroEvent{"OpenBattlePassIntro"};
inline const flow::Event kOpenInfoEvent{"OpenBattlePassInfo"};
inline const flow::Event kOpenSkipEvent{"OpenBattlePassSkip"};
inline const flow::Event kOpenTicketEvent{"OpenGoldenTicket"};
inline const flow::Event kShowGratificationEvent{"ShowGoldenTicketThanks"};
inline const flow::Event kOpenUnclaimedEvent{"OpenBattlePassUnclaimed"};
inline const flow::Event kShowTrailEvent{"ShowBattlePassTrail"};
inline const flow::Event kShowCongratulationsEvent{"ShowBattlePassComplete"};
inline const flow::Event kHudTutorialEvent{"StartBattlePassHudTutorial"};
inline const flow::Event kMainScreenTutorialEvent{"StartBattlePassScreenTutorial"};

/// Asks the HUD icon to open its lock. The icon that plays it says so; `onAnimationComplete` runs
/// once it has played.
struct PlayBPUnlockAnimation {
    Action<> onAnimationComplete{};
    bool isPlaying = false;
};

/// Asks the preloader to look at the running event's content again: after its forced download,
/// and when the HUD icon starts to unlock.
struct LoadBPAssetsSignal {};

/// One event that was started for this player.
struct EventBasicProgressData {
    int id = -1;
    std::string serverStartDate;
    std::string serverEndDate;
    std::optional<std::string> localStartDate;
    std::optional<std::string> localEndDate;
    EventStatus status = EventStatus::None;
    bool isShownIntroScreen = false;
    int currentMilestone = 0;
    int battlePassCurrencyEarned = 0;  ///< towards the next milestone
    bool isGoldenTicketPurchased = false;
    bool isCostumeRewardClaimed = false;
    int narrationIndex = 0;
    std::vector<int> freeTierClaimedRewards;
    std::vector<int> paidTierClaimedRewards;
    bool mainMenuProfileFrameAnimationCompleted = false;
    bool tabletMenuProfileFrameAnimationCompleted = false;
    FIELDS(id, serverStartDate, serverEndDate, localStartDate, localEndDate, status,
           isShownIntroScreen, currentMilestone, battlePassCurrencyEarned, isGoldenTicketPurchased,
           isCostumeRewardClaimed, narrationIndex, freeTierClaimedRewards, paidTierClaimedRewards,
           mainMenuProfileFrameAnimationCompleted, tabletMenuProfileFrameAnimationCompleted)

    bool IsLive() const { return status == EventStatus::Started || status == EventStatus::Running; }
    bool HasEnded() const {
        return status == EventStatus::Failed || status == EventStatus::Completed;
    }
    bool IsClaimed(bool paid, int milestone) const;
};

/// The player's battle pass history, kept under "BattlePassData". Its events stay in the order in
/// which they began: the last one decides the rest between events.
struct EventListProgressData : persistence::SyncableData {
    engine::OrderedMap<int, EventBasicProgressData> eventProgressData;
    bool unlockAnimationComplete = false;
    bool isFTUECompleted = false;
    std::int64_t expiryTime = 0;       ///< epoch seconds: the end of the ticket last bought
    std::int64_t azureExpiryTime = 0;  ///< the `expiryTime` that the backend has confirmed
    /// A ticket paid for while no event ran: it belongs to the next event.
    bool heldGoldenTicket = false;
    FIELDS_WITH_BASE(SyncableData, eventProgressData, unlockAnimationComplete, isFTUECompleted,
                     expiryTime, azureExpiryTime, heldGoldenTicket)
};

inline const persistence::SyncedRecord<EventListProgressData> battlePassRecord{"BattlePassData"};

/// The dates of events, as text "#MM-dd-yyyy HH:mm:ss", and the rest between events.
class BattlePassTimerController {
public:
    static std::string ToString(DateTime time);
    /// Text that does not fit reads as the game's clock now.
    static DateTime Parse(const std::optional<std::string>& text);
    static DateTime DeviceNow();
    static bool IsCoolDownOver();
};

/// Reads and writes the record: the current event, its claims and points, and the schedule.
class BattlePassProgressData : public Singleton<BattlePassProgressData> {
public:
    BattlePassProgressData();

    EventListProgressData& Record() const { return *battlePassRecord; }
    /// The live event remembered for this run; it keeps answering once the event has ended.
    EventBasicProgressData* CurrentEventData();
    /// -1 unless the current event is live.
    int CurrentEventId();
    bool IsAnyEventActive() const;
    bool GoldenTicketPurchased();
    bool IsShownIntroScreen();
    bool HasPendingRewards();
    /// The last event in the order they began; null for none.
    EventBasicProgressData* GetLastEventData() const;
    /// The last event that has ended; null for none.
    EventBasicProgressData* GetLastEndedEvent() const;
    DateTime EndDateOf(const EventBasicProgressData& entry) const;

    /// Starts the next event when one is due.
    void SetEvent();
    /// Ends the live events whose time is over.
    void UpdateEventStatus();
    /// The highest id that never ran and is not switched off; null for none.
    const EventListData* GetHighPriorityEvent() const;

    void Save();
    void UpdateBPCurrencyEarned(int points);
    void UpdateCurrentMilestone(int milestone);
    void UpdateClaimedRewardList(bool paid, int milestone);
    void UpdateIntroScreenStatus();
    void UpdateNarrationIndex();
    void SetUnlockAnimationCompleted();
    void FTUECompleted();
    /// Marks the ticket bought and keeps its expiry for the servers; with no live event, keeps
    /// it for the next one and answers false.
    bool OnGoldenTicketPurchase();
    void SetSyncInfo();
    void Forget();

    bool IsServerTimeInitialised = false;

private:
    std::optional<int> currentId;
};

/// The pass's service: whether it is on, the current event's configuration and milestones, and
/// the perks of the golden ticket.
class BPController : public Singleton<BPController> {
public:
    BPController();

    bool FeatureEnabled();
    bool IsBattlePassActive() { return Progress().CurrentEventId() != -1; }
    bool IsBattlePassInitialized() const { return isInitialized; }
    bool IsBattlePassUnlocked() const;
    /// Whether the HUD may show the icon, locked or not.
    bool IsIconConditionMet() const;
    bool CanShowIcon();
    bool CanShowFTUE();
    /// The configuration of the live event, or of the one just ended in this run.
    const EventListData* GetCurrentEventConfigData();
    /// The last milestone's index; 0 without a configuration.
    int TotalMilestoneCount();
    /// The player's claims of the current event cover every reward.
    bool IsClaimedAllRewards();
    bool IsClaimedAllRewards(const EventBasicProgressData* entry) const;
    EventStatus GetLastEventStats() const;
    /// An ended event still has rewards that were reached and not taken.
    bool CheckForPendingRewards() const;
    std::string GetHUDIconAssetReference();
    std::string SkuId() const { return CoreBattlePassConfigData::Me()->GetSkuId(); }
    /// The content label of the running event; empty without one.
    std::string ActiveBattlePassAddressableLabel();
    /// The running event's content is known to be on the device.
    bool AssetsDownloaded() const { return assetsDownloaded; }
    void OnAssetDownloadComplete() { assetsDownloaded = true; }

    /// Settles the schedule once the game's clock is known, and gives the ticket's perks.
    void InitializeEvent(bool serverTimeKnown);
    void GiveBPPerks(bool alreadyAGoldenTicketUser);
    void RemoveBPPerks();
    /// The countdown of the current event has reached its end.
    void OnTimeEnd();
    /// Ends a live event whose end has passed and whose countdown has not said so yet.
    void SettleEnded();

    /// Claims the reward of a reached milestone; false if it is not to be had. The reward popup
    /// follows, but for a new look, which is the player's at once and shown on its own screen.
    bool CollectReward(bool paid, int milestone);
    /// The new look that a milestone's reward is, if it is one.
    std::optional<economy::Reward> LookOf(bool paid, int milestone);
    /// Tops the points up to the next milestone, for gems; false if the gems are short.
    bool SkipMilestone();
    /// Passes the milestones that the points cover; says how many.
    int AdvanceMilestones();
    /// Claims every reward of the ended event that was reached and not taken, in one popup.
    bool ClaimUnclaimedRewards();
    /// The rewards that `ClaimUnclaimedRewards` would give: paid ones first.
    std::vector<std::string> UnclaimedRewardIds() const;

    int PreviousBPCurrencyCount() const;
    void SetPreviousBPCurrencyCount(int value);

    /// A screen asked for the event's content once in this run: later ones close at once, and
    /// the map offers no intro, rather than prompting again.
    bool triedDownloadingOnce = false;

private:
    BattlePassProgressData& Progress() { return BattlePassProgressData::Me(); }
    void ScheduleEndTimer();
    void Reconcile();

    bool isInitialized = false;
    bool assetsDownloaded = false;
    bool serverTimeHeard = false;
    int endTimerId = 0;
    int configEventId = -1;
};

/// The reward that a track's slot grants: a chest gives what it holds; empty for none.
std::string GrantedRewardId(const std::string& rewardId);

}  // namespace corvane::battlepass
