#pragma once

// Deals: offers shown outside the store. A one-time deal is shown once and is bought or turned
// down; a limited-time deal runs for some hours from its first showing, with an icon and a
// countdown on the map. Each is offered again once its cooldown after a purchase or a refusal has
// passed.

#include <deque>
#include <map>
#include <set>

#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/deals/public/DealSignals.h"
#include "game/persistence/Record.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::deals {

inline const flow::Event kOpenEvent{"OpenDeal"};
/// The deal's popup, which that opens.
inline const flow::State kDealState{"Deal"};
inline constexpr char kTag[] = "Deals";

/// One deal as the remote values give it.
struct DealConfig {
    std::uint8_t id = 0;
    DealTypes type = DealTypes::None;
    std::string mainSkuId;
    std::string iosSkuId;
    bool isActive = false;
    std::string rewardId = "r_0";
    std::string preSkuId;
    DealPlacementTypes placement = DealPlacementTypes::None;
    std::int64_t duration = 48;  ///< hours a limited-time deal runs
    std::int64_t cooldown = 24;  ///< hours after a purchase or refusal before it returns
    /// (world + 10) * 100 + restaurant, so 1203 is world 2, restaurant 3; 0 is any.
    std::int64_t triggerRestaurant = 0;
    /// "5", "3-10", or empty, "0", "-1", "-2" for any level.
    std::string level;
    /// Attempts in a row at the furthest level; 0 is any number.
    std::uint8_t failedAttempt = 0;
    std::string bannerUrl;
    std::string iconUrl;
    std::string startDate;
    std::string endDate;
    FIELDS(id, type, mainSkuId, iosSkuId, isActive, rewardId, preSkuId, placement, duration,
           cooldown, triggerRestaurant, level, failedAttempt, bannerUrl, iconUrl, startDate,
           endDate)

    DealId Id() const { return {id, type}; }
    /// The store here speaks the Android ids; the other platforms' are kept for the remote values.
    const std::string& GetSkuID() const { return mainSkuId; }
};

/// The switches and the list of deals, in the order in which they are offered.
class DealLiveOps : public persistence::FirebaseAsset {
    ASSET(DealLiveOps, FirebaseAsset, unlockCondition, isFeatureActive, isOTDActive, isLTDActive,
          maxActiveLTD, deals)

public:
    static Ref<DealLiveOps> Me();
    void Check(ContentReport& report) override;

    bool IsFeatureActive() const { return isFeatureActive && IsUnlocked(); }
    bool IsOTDActive() const { return isFeatureActive && isOTDActive; }
    bool IsLTDActive() const { return isFeatureActive && isLTDActive; }
    bool IsUnlocked() const;

    persistence::UnlockCondition unlockCondition;
    bool isFeatureActive = false;
    bool isOTDActive = false;
    bool isLTDActive = false;
    std::int32_t maxActiveLTD = 0;
    std::vector<DealConfig> deals;
};

/// The player's progress on one deal.
struct PlayerDealInfo {
    std::uint8_t id = 0;
    std::int64_t statusStarts = 0;  ///< seconds since 1970, server time
    DealPlayerStatus status = DealPlayerStatus::None;
    DealTypes type = DealTypes::None;
    FIELDS(id, statusStarts, status, type)
};

struct DealsData : persistence::SyncableData {
    std::int32_t levelFailCount = 0;  ///< attempts at the furthest level since the last win there
    std::vector<PlayerDealInfo> dealStatus;
    FIELDS_WITH_BASE(SyncableData, levelFailCount, dealStatus)
};

inline const persistence::SyncedRecord<DealsData> dealsRecord{"OTD-LTD"};

/// Whether a deal's conditions hold for the player now: the restaurant reached, the level reached
/// there and the attempts made at the furthest level. A malformed restaurant code switches the
/// deal off until the remote values are read again.
bool IsValid(DealConfig& deal);

/// The deals' pictures: each address is fetched once a run, one at a time, into the cache; a deal
/// is shown only once its pictures are there.
class DealImages : public Singleton<DealImages> {
public:
    static constexpr char kImageFolder[] = "Deals";
    static constexpr double kTimeoutSeconds = 5;

    DealImages();
    bool HasImage(const std::string& url) const;
    /// None while the picture is not there.
    Ref<Sprite> GetSprite(const std::string& url);
    /// Drops the picture from memory; its file stays.
    void Forget(const std::string& url);
    static std::string CacheName(const std::string& url);

private:
    void Request(const std::string& url);
    void DownloadNext();

    std::map<std::string, Ref<Sprite>> sprites;
    std::set<std::string> requested;
    std::deque<std::string> queue;
    bool isDownloading = false;
};

class DealSystem : public Singleton<DealSystem> {
public:
    DealSystem();

    PlayerDealInfo* GetDealInfoFromPlayerProgress(DealId deal) const;
    const DealConfig* GetDealConfig(DealId deal) const;
    const DealConfig* GetDealConfigBySku(const std::string& skuId) const;

    /// A level at the furthest progress has started, or was won there.
    void LevelFail();
    void LevelWin();

    /// The deals that may be offered at all, one-time deals first.
    std::vector<DealConfig*> GetAvailableDeals() const;
    /// The player's records, once those whose cooldown is over are dropped.
    std::vector<PlayerDealInfo>& GetPlayersDeals();
    /// The limited-time deals that run now.
    std::vector<PlayerDealInfo> GetPlayersActiveDeals();
    /// New deals for this placement whose conditions hold, within the free slots for running
    /// limited-time deals.
    std::vector<DealConfig*> GetNewDeals(DealPlacementTypes placement);
    /// Drops the records whose cooldown has passed, and ends running deals past their end.
    bool TryToResetDealWhichCooldownIsExpired();

    void ActivateDeal(DealId deal);
    void ChangeStatus(DealId deal, DealPlayerStatus status);
    void PurchaseDoneForDeal(DealId deal) { ChangeStatus(deal, DealPlayerStatus::Purchased); }
    void CancelOTD(std::uint8_t id) {
        ChangeStatus({id, DealTypes::OTD}, DealPlayerStatus::Cancelled);
    }

    /// When a running limited-time deal ends; none for another deal.
    std::optional<DateTime> EndOf(DealId deal) const;

    /// Credits a paid deal's reward and marks it bought, as one. False if no deal has the product.
    bool GrantPurchase(const std::string& skuId);

    // The map's picker: the deals found for one placement are shown one after another.
    bool CanShowDeal();
    std::optional<DealId> GetDeal();
    void DealHUDIconClicked(DealId deal);
    /// The running limited-time deals that have a configuration; the others are turned down.
    std::vector<const DealConfig*> GetEligiblePlayerActiveDeals();

    /// The deal on screen, while it is up.
    std::optional<DealId> shownDeal;
    /// Counted for the driver: deals shown, and those closed or turned down without a purchase.
    int shownThisRun = 0;
    int declinedThisRun = 0;

private:
    void LoadDeals();
    std::deque<DealId> queue;
};

}  // namespace corvane::deals
