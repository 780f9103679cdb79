/*
 * Builds the cash, coin, gem, reward and decor events of the player's room. The cloud events put
 * an amount first and the player's progress after it, by way of WithProgress(), and pass the
 * result to SendCloudEvent(). TriggerDecorRewardsAnalytics() sends nothing itself: it looks up a
 * reward, and its type decides which of the other senders reports it. SendFurnitureAddForZAV()
 * stands apart, as it goes to ZAVEventsManager with named values and the cash balance instead of
 * progress.
 */
#include "game/analytics/public/PlayerRoomAnalytics.h"

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::analytics {

namespace {

using economy::RewardType;

constexpr char kDecorRewardSource[] = "decor_reward";

/// The amount, then where the player is: world, restaurant and level.
Numbers WithProgress(double amount) {
    // The order is part of the event's format, because the cloud sink fills its numbers by
    // position. These four leave one of its five slots free, so a caller can append a single
    // number of its own.
    const auto here = analytics::Whereabouts::Current();
    return std::vector<double>{amount, static_cast<double>(here.WorldId()),
                               static_cast<double>(here.RestaurantId()),
                               static_cast<double>(here.level)};
}

}  // namespace

// The cash comes first and the gems paid for it last: 500 cash for 20 gems in world 2, restaurant
// 3, level 7 gives 500, 2, 3, 7, 20. The second text is "gems" for a conversion and empty
// otherwise.
void PlayerRoomAnalytics::SendCashSourced(const std::string& source, std::uint32_t numberOfGemsSunk,
                                          std::uint32_t cashAmountReceived, bool isCashConversion) {
    Numbers numbers = WithProgress(cashAmountReceived);
    numbers.push_back(numberOfGemsSunk);
    analytics::SendCloudEvent("cash_sourced", {source, isCashConversion ? "gems" : ""}, numbers);
}

void PlayerRoomAnalytics::SendCashSunk(const std::string& customAttrib, const std::string& type,
                                       std::uint32_t amountSunk) {
    analytics::SendCloudEvent("cash_sunk", {customAttrib, type}, WithProgress(amountSunk));
}

void PlayerRoomAnalytics::SendCoinsSourcedInPlayerRoom(const std::string& source,
                                                       const std::string& milestoneQuestNo,
                                                       std::uint32_t coinsSourced) {
    analytics::SendCloudEvent("coin_sourced", {source, milestoneQuestNo},
                              WithProgress(coinsSourced));
}

void PlayerRoomAnalytics::SendGemsSourcedInPlayerRoom(const std::string& source,
                                                      const std::string& milestoneQuestNo,
                                                      std::uint32_t gemsSourced) {
    analytics::SendCloudEvent("gems_sourced", {source, milestoneQuestNo},
                              WithProgress(gemsSourced));
}

// The counterpart of SendCashSourced() for a conversion: here the gems lead and the cash is
// appended, so the first and fifth numbers trade meaning between the two events.
void PlayerRoomAnalytics::SendGemsSunkOnConversion(std::uint32_t numberOfGemsSunk,
                                                   std::uint32_t cashAmountReceived) {
    Numbers numbers = WithProgress(numberOfGemsSunk);
    numbers.push_back(cashAmountReceived);
    analytics::SendCloudEvent("gems_sunk", {"cash_purchase"}, numbers);
}

void PlayerRoomAnalytics::SendDecorComplete(const std::string& attrib1) {
    // There is no amount to report, but the 0 has to stay so that world, restaurant and level keep
    // their positions.
    analytics::SendCloudEvent("decor_complete", {attrib1}, WithProgress(0));
}

void PlayerRoomAnalytics::SendRewardSourcedInPlayerRoom(const std::string& rewardType,
                                                        const std::string& source,
                                                        const std::string& milestoneQuestNo,
                                                        std::uint32_t quantity) {
    // The reward type itself becomes the event's name, so each type passed in yields an event of
    // its own.
    analytics::SendCloudEvent(rewardType, {source, milestoneQuestNo}, WithProgress(quantity));
}

void PlayerRoomAnalytics::SendFurnitureAddForZAV(const std::string& itemId,
                                                 std::uint32_t amountSunk) {
    const auto balance = economy::Balance(persistence::CurrencyTypes::CashCurrency);
    analytics::ZAVEventsManager::TrackEvent("furniture_add", {{"furniture_id", itemId},
                                                              {"currency_id", "CashCurrency"},
                                                              {"currency_amount", amountSunk},
                                                              {"currency_balance", balance}});
}

void PlayerRoomAnalytics::TriggerDecorRewardsAnalytics(const std::string& rewardId,
                                                       std::uint32_t itemsCompleted) {
    const auto rewards = economy::RewardsOf(rewardId);
    // An id without rewards sends no event; the check also has to precede front(), which is
    // undefined on an empty list.
    if (rewards.empty()) return;
    const economy::Reward& first = rewards.front();
    // A negative quantity is raised to 0 before the cast, since -1 would otherwise wrap around to
    // 4294967295.
    const auto quantity = static_cast<std::uint32_t>(std::max(first.Quantity, 0));
    const std::string questNo = std::to_string(itemsCompleted);
    switch (first.type) {
        case RewardType::CashCurrency:
            // Cash has no place for the quest number, so it is dropped here. With 0 gems and no
            // conversion, the event reads as a plain gift.
            return SendCashSourced(kDecorRewardSource, 0, quantity, false);
        case RewardType::GrindCurrency:
            return SendCoinsSourcedInPlayerRoom(kDecorRewardSource, questNo, quantity);
        case RewardType::PremiumCurrency:
            return SendGemsSourcedInPlayerRoom(kDecorRewardSource, questNo, quantity);
        // Every type that is not one of the three currencies is sent under its enum name.
        default:
            return SendRewardSourcedInPlayerRoom(std::string(EnumName(first.type)),
                                                 kDecorRewardSource, questNo, quantity);
    }
}

}  // namespace corvane::analytics
