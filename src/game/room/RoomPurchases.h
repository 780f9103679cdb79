#pragma once

// Every change of the room that moves money: a purchase, a conversion of gems, a gift, the
// starting cash. Each is one atomic step with its mark, so that a kill pays exactly once.

#include <cstdint>
#include <string>

namespace corvane::room {

/// Buys and shows a variant not yet bought; false, with nothing spent, when the cash is short.
/// The task's name, as "Sofa", is what the purchase is reported as.
bool BuyItem(std::uint32_t taskId, std::uint32_t itemId, const std::string& taskName);
/// Shows a variant already bought.
void EquipItem(std::uint32_t taskId, std::uint32_t itemId);

/// The gems that buy at least this much cash.
std::uint32_t GemsFor(std::uint32_t cashNeeded);
/// Spends those gems for their cash; false, with nothing spent, when the gems are short.
bool ConvertGemsToCash(std::uint32_t cashNeeded);

/// Claims every gift that the purchases have reached and opens the reward popup; false when
/// there is none.
bool ClaimReachedGifts(const Component& from);

/// The tutorial's starting cash, once per player.
void GrantStartingCash();

}  // namespace corvane::room
