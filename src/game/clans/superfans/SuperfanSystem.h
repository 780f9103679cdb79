#pragma once

#include "platform/cloud/Cloud.h"

// The superfans that the player holds and asks for, and the help that they send clan mates: the
// record "Superfan", the request's cooldown, the daily help allowance, and the gifts that the
// services keep for the player until they are taken.

#include "game/backend/public/DataCacheSignals.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/SuperFanLiveOps.h"
#include "game/clans/public/SuperfanHelpBot.h"
#include "game/core/Core.h"
#include "game/level/public/ISuperfanSystem.h"
#include "game/level/public/ISuperfanWallet.h"

namespace corvane::clans {

/// The cooldown after a request, on the game's clock, so that it goes on across a relaunch.
class SuperfanTicker {
public:
    bool IsTimerRunning() const { return requestTickerId >= 0; }
    /// Starts the cooldown from the last request (or now); a running one ends first.
    void SetupTickerForSuperfanRequest();
    void CheckShouldTickerStartAutoForPreviousRequest();
    engine::TimeSpan Remaining() const;
    std::string RemainingTimerString() const;

    /// The time left and the fraction gone.
    Event<engine::TimeSpan, float> cooldownTickerProgressEvent;
    Event<> cooldownCompletedEvent;

private:
    void Stop();
    int requestTickerId = -1;
};

/// A request whose answer was lost is settled: counted, or found never to have reached the
/// services.
struct SuperfanRequestSettledSignal {};

class SuperfanSystem : public Singleton<SuperfanSystem>,
                       public level::ISuperfanSystem,
                       public level::ISuperfanWallet,
                       public ISuperfanHelpBot {
public:
    static constexpr char kDataKey[] = "Superfan";

    SuperfanSystem();
    ~SuperfanSystem() override;

    static Ref<SuperFanLiveOps> LiveOps();
    /// Restarts the cooldown of the last request, and the regular look for gifts.
    void Start();

    bool IsFeatureAvailable() const override;
    bool IsClanUnlocked() const override;
    int ClanUnlockLevel() const override;
    persistence::SuperfanData& Data() override;
    void SaveData() override;
    int GetSuperfanWalletCount(level::SuperfanType type) override;
    std::array<std::string, 4> BotIds() const override;
    void Fetch(engine::Action<bool> onComplete) override;
    engine::TimeSpan InviteCooldown() const override { return ticker.Remaining(); }
    void OpenInvite(const Component& from) override;

    /// No cooldown runs.
    bool CanRequest() const { return !ticker.IsTimerRunning(); }
    bool HelpSentQuotaAvailable();
    /// One more help sent today; announces a used-up allowance.
    void UpdateHelpQuotaInfo();
    /// A new day opens the allowance again.
    void CheckAndResetHelpCount();
    void CheckAndInformQuotaIsOver();
    /// How many superfans a request may ask for now; 0 or less when the wallet has no room.
    int FreeSlots();

    /// A character for a superfan that the player sends, drawn by the gifting weights.
    int GetSuperfanToReward();

    /// Takes the gifts that the services kept; the new ones are counted and announced. False for
    /// an answer that it could not read.
    bool MergeServerGifts(const persistence::SuperfanData& cloud);
    /// The record as it is uploaded: used and unsent gifts are gone.
    std::string ReadForUpload();

    /// Why a request for superfans is not sent.
    enum class Refusal {
        None,
        NoInternet,
        ComingSoon,
        Cooldown,
        NotEnoughSlots,
        AllSlotsFilled,
        Awaited,  ///< the last request's answer was lost: the board has yet to say where it stands
    };
    /// What stands in the way of a request now, if anything.
    Refusal CheckRequest(bool isOnline);
    /// Asks the clan for superfans, unless something stands in the way. `done` hears whether the
    /// services took it; the cooldown starts only then.
    Refusal RequestSuperfans(engine::Action<bool> done = {});
    /// A request went out whose answer was lost, and the board has not yet shown whether the
    /// services took it.
    bool IsRequestAwaited() { return Data().isRequestAwaited; }
    /// Sends one superfan of this character to a mate's request. The reward, the day's count and
    /// the mark that it was paid are kept as one; `done` hears whether the services took it.
    void SendHelp(const std::string& requestId, int characterId, engine::Action<bool> done = {});
    /// The state of a mate's request for the player: their own, helped, full (as many helpers
    /// as `maxHelp`), open, or past the allowance.
    enum class HelpState { Open = 0, Helped = 1, Own = 2, QuotaUsedUp = 3, Full = 4 };
    HelpState CheckForSendHelp(const std::string& requesterId,
                               const std::vector<std::string>& helpingHands, std::size_t maxHelp);
    /// Lets the services' bots answer the player's open requests; the gifts are fetched after.
    void RunBots();

    /// When the bots will have filled the latest request; the smallest date when none.
    DateTime restoreHelpTime{};
    void SetHelpRestoreTime(std::int64_t requestCreatedTime);
    engine::TimeSpan GetHelpRestoreTimeSpan() const override;

    SuperfanTicker ticker;

    /// The late answers to a request for superfans and to a help sent, which went again by
    /// themselves after a relaunch or with the network back: each counts or pays as its on-time
    /// answer does, once.
    static void TakeLateRequest(const platform::Cloud::LateAnswer& late);
    static void TakeLateHelp(const platform::Cloud::LateAnswer& late);
    /// What the bots sent, which is fetched then.
    static void TakeLateBots(const platform::Cloud::LateAnswer& late);

private:
    void FetchPeriodically();
    void OnBoardFetched(const backend::DataRetrievedInCacheSignal& signal);
    void OnBoardButton(const board::BoardItemButtonInteractionSignal& signal);
    /// Pays a help once: false when it was paid before.
    bool PayForHelp(const std::string& requestId);
    /// Starts the cooldown of a request the services took and counts it, once for each request.
    void CountRequest(const board::BoardRequest& request, std::int64_t madeAt);
    /// Settles an awaited request from what the board shows of the player's own.
    void SettleAwaitedRequest();
    /// Asks the board, when a help or a request waits for an answer that was lost.
    void AskAfterLostAnswers();
    /// A request of the player may still be waiting for bots.
    bool MayBotsHelp();
    void OnFetched(bool isSuccess);

    std::vector<engine::Action<bool>> waitingForFetch;
    bool isFetching = false;
    bool isStarted = false;
    bool isRunningBots = false;
    /// A request for superfans is on its way: the board cannot yet tell of it.
    bool isRequesting = false;
    /// A help went out whose answer never came: the board is asked again once the network is back.
    bool isHelpAwaited = false;
    int fetchTickerId = -1;
    RandomStream gifts;
};

}  // namespace corvane::clans
