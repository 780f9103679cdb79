#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::drive {

/// As a static in a feature's driver, says how the step in one of its places of the map's chain
/// comes due with something to claim, and which button of the step's screen takes the claim. The
/// walk over the chain takes each place so:
///
///     const ChainClaim seasonOver("BattlePassRewards", {"play W1R1 6", "skip 260000", "map"},
///                                 "btnCollectAll");
///
/// `due` is lines of a journey; they may end anywhere, and the walk then goes to the map. A step
/// whose claim was paid before it came due, in the grant that made it due, names that grant as
/// `paidAhead`; its screen then only shows what was paid. A screen that stays after its claim, to
/// show what was paid, names the button that then closes it as `close`. A step whose screens play
/// on the map itself, with no state of their own, is walked from the way to its screen.
struct ChainClaim {
    ChainClaim(const char* place, std::initializer_list<const char*> due, const char* take,
               const char* paidAhead = nullptr, const char* close = nullptr);

    /// The claim of this place, or none.
    static const ChainClaim* Of(std::string_view place);
    /// The places that have one, in the order they were made.
    static std::vector<std::string> Places();

    const char* place;
    std::vector<std::string> due;
    const char* take;
    const char* paidAhead;
    const char* close;
};

}  // namespace corvane::drive
