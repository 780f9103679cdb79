#pragma once

#include <string>

#include "engine/reflect/Enum.h"

namespace corvane::level {

ENUM(MainGoalType, Coins, Likes, Dishes);
ENUM(SubGoalType, DontLoseCustomer, DontTrash, DontBurn, Timer);
ENUM(CustomerType, Regular, Impatient, Indecisive, Forgetful, Loyal, Royal, Hothead, SuperFan);
ENUM(SuperfanType, None, Beatboxer, Mimer);
ENUM(LevelDifficultyType, Normal, Hard);

/// The key under which analytics report a sub-goal.
std::string GetAnalyticsName(SubGoalType type);

}  // namespace corvane::level
