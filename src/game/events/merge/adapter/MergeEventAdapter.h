#pragma once

// The merge event's life cycle and its services to the screens: which event runs, when it starts,
// ends and is extended, its energy, its downloads and its rewards.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/network/NetworkSignals.h"
#include "game/core/services/Singleton.h"
#include "game/economy/public/EnergySystem.h"
#include "game/events/merge/adapter/Resources.h"
#include "game/events/merge/content/LiveOps.h"
#include "game/events/merge/content/Progression.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::merge {

inline constexpr char kLastCompletedEventKey[] = "LastCompletedMergeEventId";

/// The event chosen: (id, is it new, its content).
struct EventChoice {
    std::uint8_t eventId = 0;
    bool isNew = false;
    const EventMeta* meta = nullptr;
};

class MergeEventAdapter : public core::Singleton<MergeEventAdapter> {
public:
    MergeEventAdapter();

    // The life cycle.
    void InitMergeEvent();
    /// Runs the start-up chain from where it stands.
    void HandlePreDownload();
    bool IsUnlocked() const;
    bool IsGenericDownload() const;
    bool CanShowHUDIcon() const;
    bool CheckCurrentEventExpiry();
    void CheckForPendingRewardsAndRunEndFlow();
    /// Shows the end screen that applies, once per event, with what the tokens reach marked first.
    void ExecuteEndFlow();
    /// What the tokens reach and is still locked becomes the player's: each milestone's mark, and
    /// a sticker's on the row and on the track, are saved as one step and told once on disk. The
    /// tokens of a level mark it as they set off along the track; a hub that opens on tokens whose
    /// run a kill cut short marks it at once, and so does the event's end.
    void UnlockReached(long long token);
    bool IsEligibleForEventCompletePopup();
    bool IsEligibleForExtensionDeal();
    bool IsLevelsPendingToPlay();
    void ExpireCurrentEvent();
    void CompleteCurrentEvent();
    void ForceClosedEvent();
    /// Whether a new event could still start, and the cooldown before it in minutes.
    std::pair<bool, long long> CoolDownCheckForNextEvent();
    EventChoice GetActiveEventId();
    std::vector<std::uint8_t> GetPossibleNewEvents() const;
    bool IsCoolDownDoneBasedOnLastEvent(long long minutes);
    /// Clears what this run remembers of the event, for a new start.
    void ResetData();
    /// Chooses the event and starts, closes or keeps it: the end of the start-up chain.
    void CheckCurrentInfo();

    // What the screens read.
    MergeEventProgression& EventData() const { return *mergeEventRecord; }
    MergeEvent* CurrentEvent() const { return EventData().GetCurrentEventProgression(); }
    const EventMeta* CurrentEventMeta() const;
    std::uint8_t EventId() const { return eventId; }
    static const MergeEventLiveOpsInfo& CoreLiveOpsInfo() {
        return MergeEventLiveOpsHandler::Core();
    }
    static const economy::EnergySettings& EnergySystemLiveOpsInfo() {
        return MergeEventLiveOpsHandler::Energy();
    }
    static const merge::ExtensionDealLiveOpsInfo& ExtensionDeal() {
        return MergeEventLiveOpsHandler::ExtensionDeal();
    }
    LevelScoreData& LevelScoreInfo() { return levelScore; }
    void SaveProgression(bool canSaveData = true);

    // Rewards.
    /// The rewards unlocked by the tokens and not yet collected: milestones, then stickers.
    /// What the tokens reached and was not taken. The hub marks what they reach as it opens; what
    /// a game closed before that reached is owed all the same.
    std::vector<std::pair<const MilestoneReward*, const SpecialReward*>> GetUnclaimRewardInfo()
        const;
    int GetRewardCountForStatus(RewardStatus status) const;
    int GetLockedRewardCount() const { return GetRewardCountForStatus(RewardStatus::Locked); }
    int GetUnclaimedRewardCount() const { return static_cast<int>(GetUnclaimRewardInfo().size()); }
    /// The reward's kind (0 coins, 1 gems, 4 and 5 boosters, -1 none) and amount.
    std::pair<int, int> GetRewardInfo(const MilestoneReward& reward) const;
    /// Grants a reward of the catalogue; the caller holds the transaction with its mark.
    void HandleReward(const std::string& rewardGroupId);
    void HandleReward(const MilestoneReward& reward);
    /// "coin_sourced" or "gems_sourced" for each currency of a reward group that was credited.
    void TrackCurrencySources(const std::string& rewardGroupId) const;
    const RewardInfo* GetRewardInfoById(int id) const;

    // The host's wallet: 0 coins of the world being played, 1 gems.
    std::int64_t GetCurrencyWalletBalance(int currencyType) const;
    /// The price of `value` from the same wallet, for `economy::Run`; none for a currency that the
    /// event does not take.
    std::optional<economy::CurrencyConsumer> WalletPrice(int currencyType, int value) const;

    // Energy.
    economy::EnergySystem* EnergySystem();
    bool CanAdd();
    bool CanConsumeEnergy(std::uint32_t count);
    bool ConsumeEnergy(std::uint32_t count);
    void PurchaseEnergy(std::uint32_t count);
    std::uint32_t EnergyBalance();

    // Art.
    Ref<MergeEventGenericAssets> GenericAssets();
    Ref<merge::MergeEventSpecificAssets> EventAssets();
    Ref<StickerHolderAsset> GetStickerAssets(int id) const;

    // Downloads of the running event's art.
    bool IsAssetReady();
    /// Starts a series: the event's holder, then the stickers of every played event.
    std::string LoadAssets(std::uint8_t id);
    Event<float> AssetDownloadProgressEvent;
    Event<bool, std::string> AssetDownloadCompleteEvent;

    // Onboarding of the event's screens.
    const RootFtueStep* GetRootFtueStep(int screen) const;
    void CompleteRootFtueStep();

    /// The map's turn opens the end flow when this is set.
    bool ShouldAutoPopup = false;
    /// Set around purchase animations: the back key is taken and does nothing.
    bool isBackButtonDisabled = false;
    /// Set while a popup sells energy: the level's energy wallet keeps what it showed, and the
    /// popup shows the energy as it arrives.
    bool dontUpdateEnergyHUD = false;

private:
    bool IsTriggerFulfill(const std::optional<EventTrigger>& trigger) const;
    void StartUpChain();
    void AddNewEventInGameProgression(const EventMeta& meta);
    void GiveOneTimePerEventData();
    void PayWinCutShort();
    void InitializeEnergySystem();
    void PrepareForEventEndTime();
    void CloseCurrent(EventStatus status, bool endsNow);
    void DownloadPlayedEventSticker();
    void FetchNextSticker();
    ProgressCallback SeriesProgress(int mine);
    DoneCallback SeriesStep(int mine, std::uint8_t id, const char* what,
                            std::function<void()> next);
    void OnInternet(const core::InternetStateChangeSignal& change);
    void OnWorldMapEntered();
    void OnExpiryCheck();

    std::uint8_t eventId = 0;
    int previousCheckEventId = -1;
    bool isMetaDownloaded = false;
    bool isGenericDownloaded = false;
    bool isGenericDownloading = false;
    /// The event whose end flow has run in this run, so that it runs once.
    int endFlowEventId = 0;
    /// Whether this launch has paid the win that a kill left unpaid.
    bool isWinCutShortPaid = false;
    LevelScoreData levelScore;
    economy::EnergySystem energySystem;
    Shared<economy::EnergyData> boundEnergy;
    int series = 0;
    float totalDownload = 0;
    float completeDownload = 0;
    std::vector<std::uint8_t> eventIdsToDownloadStickers;
};

}  // namespace corvane::merge
