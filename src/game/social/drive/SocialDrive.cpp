// Links in the driver: "link URL" opens the game by a link, as the phone does when the player
// taps one outside the game.

#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "platform/device/IncomingLinks.h"

namespace corvane::drive {

namespace {

void OpenByLink(Driver&, const Arguments& arguments) {
    platform::IncomingLinks::Receive(arguments.Rest(0));
}

const Command commands[] = {{"link", OpenByLink}};

}  // namespace

}  // namespace corvane::drive
