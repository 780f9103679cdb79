#pragma once

#include <string>

// What happens in a clan. Each carries the name under which analytics reports it.

namespace corvane::clans {

/// A milestone of an achievement was reached: the clan quest of achievements counts it.
struct CompleteAchievementSignal {};

struct CreateClanSignal {
    std::string analyticEventType;
    std::string attribute1;
};

struct JoinClanSignal {
    std::string analyticEventType;
    std::string attribute1;
    std::string attribute2;
};

struct TrophiesCollectedSignal {
    std::string analyticEventType;
    std::string attribute1;
    int amountOfTrophiesEarned = 0;
    int totalAmountOfTrophiesInCurrentClan = 0;
    int totalAmountOfTrophiesLifetime = 0;
};

/// Trophies that the feature granting them tells analytics of itself, fired inside that grant:
/// their acceptance by the house is then not told again.
struct TrophiesToldByTheirFeatureSignal {
    int count = 0;
};

struct ClanQuestCompletedSignal {
    std::string analyticEventType;
    int questNo = 0;
    int amountOfCoinsSourced = 0;
    int amountOfTrophiesEarned = 0;
    int noOfQuestsCompleted = 0;
};

/// The clan system answers with the gems that the player has spent on it.
struct ClanSpendingQuery {
    int TotalGemsSunk = 0;
    int TotalGemsSunkToDiscardQuest = 0;
};

}  // namespace corvane::clans
