/*
 * Decides when a limited-time deal opens, for which booster and until when, and delivers the pack
 * once it is paid for. One saved record holds the status, the booster and the end date, and the
 * terms are looked up in the settings by booster type. Changes are saved through Store, which also
 * tells the views to refresh. Views should ask OpenDeal, since the status alone does not say
 * whether time is left.
 */
#include "game/level/offers/PostBoosterLTD.h"

#include "game/core/monetization/Purchases.h"
#include "game/core/time/ServerTime.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

REGISTER(PostBoosterLTDData);

void PostBoosterLTDData::Check(ContentReport& report) {
    for (const PostBoosterLTDDataList& deal : postBoosterLTDDataLists) {
        // BoosterCount takes the size of the pack from this reward, so the id has to exist in the
        // catalogue.
        report.Require(economy::IsKnownReward(deal.rewardId),
                       "the deal's pack \"" + deal.rewardId + "\" is no reward of the catalogue");
    }
}

namespace {

const auto& record = postBoosterLTDRecord;

/// Less than this is too little to open the deal in.
constexpr double kLeastSecondsLeft = 1;

DateTime Now() { return ServerTime::OptionBasedTime(); }

bool IsRunning() { return record->status == LTDStatus::Running; }

// The cooldown runs from the stored end date and is that of the booster in the record: an end at
// 12:00 with 30 minutes is over from 12:30. If the settings no longer list the booster, the
// cooldown is 0.
bool IsCoolDownOver() {
    const auto last = PostBoosterLTDData::Get()->GetRunningBoosterLTDData(record->boosterType);
    return PostBoosterLTD::EndDate().AddMinutes(last ? last->cooldownDuration : 0) <= Now();
}

// Does not set the booster type, so a caller that changes it must do so first for it to be saved
// along. The signal comes last so that listeners read the new state.
void Store(LTDStatus status, DateTime endDate) {
    record->status = status;
    record->endDate = endDate.ToString();
    record.Save();
    Fire<TryRefreshingBoosterLTDUISignal>();
}

bool Qualifies(const PostBoosterLTDDataList& terms) {
    if (GameBoosterInfoManager::IsBoosterAvailable(terms.boosterType)) return false;
    const auto gems = economy::Balance(persistence::CurrencyTypes::PremiumCurrency);
    // With a limit of 50 gems, a player who has bought before qualifies at 50 but not at 51, while
    // one who has never bought qualifies with any balance.
    return persistence::gameDataRecord->analyticsData.totalPurchaseCompleted == 0 ||
           std::cmp_less_equal(gems, terms.maxGemsInWallet);
}

std::vector<std::string> SoldProducts() {
    std::vector<std::string> ids;
    for (const auto& terms : PostBoosterLTDData::Get()->postBoosterLTDDataLists) {
        ids.push_back(terms.originalPriceSkuId);
    }
    return ids;
}

/// Goes by the product alone: the deal may have run out while the payment went through.
void Deliver(const monetization::IAPCallback& purchase) {
    for (const auto& terms : PostBoosterLTDData::Get()->postBoosterLTDDataLists) {
        if (terms.originalPriceSkuId != purchase.skuId) continue;
        Fire(CollectBoosterSignal{{terms.boosterType, terms.BoosterCount(), true}});
        // Ends the deal at the moment of delivery, so the cooldown counts from the purchase and
        // not from the planned end.
        return Store(LTDStatus::NotRunning, Now());
    }
}

// Lives as long as the program, so a payment can be delivered with no deal view on screen. It is
// given the functions themselves and not a list made at startup.
const monetization::IAPCallbackReceiver receiver(&SoldProducts, &Deliver);

double AmountOf(std::string price) {
    // Keeps digits and points only, so "$1,299.00" becomes 1299.00. What still cannot be parsed
    // counts as 0, which DiscountPercent takes as unknown.
    std::erase_if(price, [](char c) { return (c < '0' || c > '9') && c != '.'; });
    return ParseDouble(price).value_or(0);
}

}  // namespace

int PostBoosterLTDDataList::BoosterCount() const {
    const auto rewards = economy::RewardsOf(rewardId);
    // Only the first reward of the pack counts, and an empty pack gives 0.
    return rewards.empty() ? 0 : rewards.front().Quantity;
}

// Finds the terms by type alone, whether or not such a deal is running. The first entry wins if a
// type is listed twice.
std::optional<PostBoosterLTDDataList> PostBoosterLTDData::GetRunningBoosterLTDData(
    BoosterTypes type) const {
    for (const auto& terms : postBoosterLTDDataLists) {
        if (terms.boosterType == type) return terms;
    }
    return std::nullopt;
}

void PostBoosterLTD::TryStart(BoosterTypes type) {
    CheckLTDEndTime();
    const auto settings = PostBoosterLTDData::Get();
    const auto terms = settings->GetRunningBoosterLTDData(type);
    if (settings->killSwitch || !terms || !Qualifies(*terms)) return;
    if (IsRunning() || !IsCoolDownOver()) return;
    // Set only after the cooldown check, which needs the previous booster in the record. One
    // cooldown thus holds back deals for every type.
    record->boosterType = type;
    Store(LTDStatus::Running, Now().AddMinutes(terms->duration));
}

void PostBoosterLTD::CheckLTDEndTime() {
    if (IsRunning() && (IsCoolDownOver() || PostBoosterLTDData::Get()->killSwitch)) {
        Store(LTDStatus::NotRunning, Now());
    }
}

std::optional<PostBoosterLTDDataList> PostBoosterLTD::OpenDeal() {
    // A deal with exactly one second left already counts as closed, and one with 1.5 seconds is
    // still open.
    if (!IsRunning() || (EndDate() - Now()).TotalSeconds() <= kLeastSecondsLeft) return {};
    return PostBoosterLTDData::Get()->GetRunningBoosterLTDData(record->boosterType);
}

DateTime PostBoosterLTD::EndDate() {
    // A missing or unreadable date becomes the earliest possible one, so it reads as long past and
    // does not block a first deal.
    return DateTime::TryParse(record->endDate).value_or(DateTime::Min());
}

std::optional<int> DiscountPercent(std::string price, std::string comparedPrice) {
    const double paid = AmountOf(std::move(price));
    const double usual = AmountOf(std::move(comparedPrice));
    if (paid <= 0 || usual <= 0) return std::nullopt;
    // A price of 2.99 against 4.99 gives 2.00 / 4.99, or 40 after rounding. The result is negative
    // if the first price is the higher one.
    return static_cast<int>(std::lround((usual - paid) / usual * 100));
}

}  // namespace corvane::level
