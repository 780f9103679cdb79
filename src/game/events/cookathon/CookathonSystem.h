#pragma once

// The marathon's rules over its record: when a marathon opens, runs and cools down, the seconds
// streamed, the milestones reached and claimed, and the reward art of the day.

#include "engine/support/DateTime.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/events/cookathon/CookathonRecords.h"
#include "game/events/cookathon/public/CookathonSignals.h"
#include "game/events/cookathon/public/ICookathonSystem.h"
#include "game/persistence/economy/Reward.h"

namespace corvane::cookathon {

/// The analytics source of everything the marathon pays.
inline constexpr char kSource[] = "cookathon";

/// Where the screen's bar stands for a total: it reaches the i-th of N evenly spaced markers just
/// as the i-th milestone is reached, and moves evenly in time between two markers.
int SliderValueFor(int total, const DayWiseCookathonMilestoneData& day);

class CookathonSystem : public Singleton<CookathonSystem>, public ICookathonSystem {
public:
    CookathonSystem();
    ~CookathonSystem() override;

    static CookathonProgressData& Data() { return *cookathonRecord; }
    static void SaveData() { cookathonRecord.Save(); }
    static const CookathonRemoteConfig& Config() { return CookathonRemoteConfig::Me(); }

    /// The clock of the rules.
    engine::DateTime SystemTime() const;
    /// The wall time from which a new marathon counts.
    engine::DateTime DeviceNow() const;

    bool IsEventActiveAndEnabled() const override;
    int TotalStreamTime() const override { return Data().totalStreamtime; }
    bool IsCooldownActive() const;
    /// Opens today's marathon unless one runs, cools down, or already opened today.
    void CheckAndActivateEvent();
    void UpdateStreamTime(int streamTime);
    void ResetStreamData();
    /// The day's configuration, else the copy that the record kept.
    const DayWiseCookathonMilestoneData& GetConfig();

    /// The milestones of the day whose time the total has reached.
    int CurrentMilestone();
    bool IsMilestoneReached();
    bool IsMilestoneComplete(int milestoneId) const;
    /// No milestone of the day waits to be claimed.
    bool AreAllMilestonesClaimed() const;
    /// Marks every reached milestone claimed and answers their rewards in order, and the id of the
    /// last of them. Saves; call it inside the grant's transaction.
    bool TryClaimMilestoneReward(std::vector<std::string>& rewards, int& lastMilestoneId);
    /// Ends the marathon now; its cooldown runs from here.
    void ActivateForceCooldown();

    bool IsContentUnlockFlowComplete() const { return Data().isContentUnlockShown; }
    void OnContentUnlockFlowComplete();

    /// Makes the day's reward art known once a process; the screen waits for it.
    void LoadRewardAsset();
    const std::vector<economy::Reward>* RewardArtOf(const std::string& rewardId) const;
    bool isAssetLoaded = false;
    /// A claim also starts the seconds over; nothing sets it.
    bool CanReset = false;
    /// Tells analytics of the marathon: a box reached, told with its claim, or the end.
    void SendEventAnalytics(const char* kind, int milestoneId);
    /// The map opened the screen by itself: the claim it makes tells of the box reached.
    bool isShownByItself = false;

private:
    void ActivateEvent();
    void OnMapEntered(const flow::WorldMapStateEnteredSignal&);
    void OnEventEnd(const CookathonEventEndSignal&);

    std::map<std::string, std::vector<economy::Reward>> cookathonRewardSprites;
    bool rewardCached = false;
    /// The start of the marathon whose end has been told.
    std::int64_t endToldFor = -1;
};

}  // namespace corvane::cookathon
