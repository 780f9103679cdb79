#pragma once

#include <cstdint>

namespace corvane::economy {

/// In gems.
std::uint32_t LivesRefillCost();
/// Fills the lives for gems. False if none are missing, or if the gems are short.
bool BuyLivesRefill(bool openStoreOnFailure);

}  // namespace corvane::economy
