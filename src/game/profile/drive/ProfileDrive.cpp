// The avatar in the driver: the screen of a skin just won, as whoever hands one out opens it.

#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/profile/public/AvatarReward.h"

namespace corvane::drive {

namespace {

/// "avatar reward SKIN REWARD": the skin of that reward is won.
void AvatarReward(Driver& driver, const Arguments& arguments) {
    // Handed out on the map, as the battle pass's screen or a grant there hands one out.
    const auto map = flow::WorldMapStateManager::Instance();
    if (!map) throw Failure("the map is not open");
    profile::ShowAvatarReward(*map, arguments.Word(0), arguments.Word(1));
    driver.Step();
}

const Command commands[] = {{"avatar reward", AvatarReward}};

}  // namespace

}  // namespace corvane::drive
