#pragma once

// The limited-time deal: a pack of the booster that a loss called for, at a discount.

#include "game/persistence/Record.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::level {

/// The deal has started, run out or been bought.
struct TryRefreshingBoosterLTDUISignal {};
/// Its countdown has reached zero.
struct BoosterLTDTimerEndedSignal {};

/// The terms of one booster's deal.
struct PostBoosterLTDDataList {
    BoosterTypes boosterType = BoosterTypes::None;
    int maxGemsInWallet = 0;         ///< a player who has paid before gets no deal above this
    float duration = 0;              ///< minutes
    float cooldownDuration = 0;      ///< minutes from its end to the next deal
    std::string originalPriceSkuId;  ///< the product that is bought
    std::string discountPriceSkuId;  ///< the dearer one that it is compared with
    std::string discountPercentage;  ///< the label where the prices cannot be compared
    std::string rewardId;            ///< its first reward's quantity is the size of the pack
    FIELDS(boosterType, maxGemsInWallet, duration, cooldownDuration, originalPriceSkuId,
           discountPriceSkuId, discountPercentage, rewardId)

    int BoosterCount() const;
};

class PostBoosterLTDData : public persistence::FirebaseAsset {
    ASSET(PostBoosterLTDData, FirebaseAsset, killSwitch, postBoosterLTDDataLists)

public:
    static Ref<PostBoosterLTDData> Get() {
        return persistence::DataController<PostBoosterLTDData>::Data();
    }

    std::optional<PostBoosterLTDDataList> GetRunningBoosterLTDData(BoosterTypes type) const;
    void Check(ContentReport& report) override;

    bool killSwitch = false;  ///< true stops all deals
    std::vector<PostBoosterLTDDataList> postBoosterLTDDataLists;
};

ENUM(LTDStatus, Running, NotRunning);

struct PostBoosterLTDProgressData : persistence::SyncableData {
    std::string endDate;  ///< when the deal ends, or when it was stopped
    LTDStatus status = LTDStatus::NotRunning;
    BoosterTypes boosterType = BoosterTypes::None;
    FIELDS_WITH_BASE(SyncableData, endDate, status, boosterType)
};
inline const persistence::SyncedRecord<PostBoosterLTDProgressData> postBoosterLTDRecord{
    "PostBoosterLTD"};

/// Starts and stops the one deal that can run at a time.
class PostBoosterLTD {
public:
    /// At a loss: starts a deal if the player qualifies and the last one has cooled down.
    static void TryStart(BoosterTypes type);
    /// Stops a deal that has both run out and cooled down, or any under the kill switch.
    static void CheckLTDEndTime();
    /// The terms of the deal that can be bought now, if there is one.
    static std::optional<PostBoosterLTDDataList> OpenDeal();
    static DateTime EndDate();
};

/// By how many percent the first price lies below the second, if both texts hold a price.
std::optional<int> DiscountPercent(std::string price, std::string comparedPrice);

}  // namespace corvane::level
