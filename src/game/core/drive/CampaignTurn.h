#pragma once

namespace corvane::drive {

class Driver;

/// As a static, gives a feature a turn in `campaign`, on the map between two levels, to play it
/// as a player who never pays would. What it does, it counts with `Progress::Count` for `stats`.
struct CampaignTurn {
    explicit CampaignTurn(void (*take)(Driver&));

    static void TakeAll(Driver& driver);
};

}  // namespace corvane::drive
