#pragma once

// How cash, and what the player room gives and takes, is reported. Every feature that credits
// cash reports it here with its own source.

#include <cstdint>
#include <string>

namespace corvane::analytics {

struct PlayerRoomAnalytics {
    /// "cash_sourced": `isCashConversion` when the cash was bought with gems.
    static void SendCashSourced(const std::string& source, std::uint32_t numberOfGemsSunk,
                                std::uint32_t cashAmountReceived, bool isCashConversion);
    /// "cash_sunk": an item of the room was bought.
    static void SendCashSunk(const std::string& customAttrib, const std::string& type,
                             std::uint32_t amountSunk);
    static void SendCoinsSourcedInPlayerRoom(const std::string& source,
                                             const std::string& milestoneQuestNo,
                                             std::uint32_t coinsSourced);
    static void SendGemsSourcedInPlayerRoom(const std::string& source,
                                            const std::string& milestoneQuestNo,
                                            std::uint32_t gemsSourced);
    static void SendGemsSunkOnConversion(std::uint32_t numberOfGemsSunk,
                                         std::uint32_t cashAmountReceived);
    static void SendDecorComplete(const std::string& attrib1);
    /// An event named after the reward's type, as "Booster".
    static void SendRewardSourcedInPlayerRoom(const std::string& rewardType,
                                              const std::string& source,
                                              const std::string& milestoneQuestNo,
                                              std::uint32_t quantity);
    /// "furniture_add" to the events batch service.
    static void SendFurnitureAddForZAV(const std::string& itemId, std::uint32_t amountSunk);
    /// Reports what a gift of the room gave, by the first reward of its id.
    static void TriggerDecorRewardsAnalytics(const std::string& rewardId,
                                             std::uint32_t itemsCompleted);
};

}  // namespace corvane::analytics
