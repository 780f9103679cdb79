#pragma once

#include "game/core/drive/Driver.h"
#include "support/Scene.h"

namespace corvane::test {

/// The whole game, standing on the map of a player who has been through the first run.
class WholeGame : public testing::Test {
protected:
    void SetUp() override;

    /// Runs lines of a journey.
    void Run(std::initializer_list<const char*> lines);
    /// Comes back to a new map as after winning this level of the current restaurant.
    static void Win(int level);

    drive::Progress progress;
    drive::Driver driver{progress, 1};
};

}  // namespace corvane::test
