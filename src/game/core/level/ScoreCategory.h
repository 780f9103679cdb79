#pragma once

#include "engine/assets/Asset.h"

namespace corvane::level {

/// A named bucket of the level's score: coins, tips, likes, dishes burnt...
class ScoreCategory : public engine::Asset {
    ASSET(ScoreCategory, Asset)
};

}  // namespace corvane::level
