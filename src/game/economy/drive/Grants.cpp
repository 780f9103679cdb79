// `expect grants NAME COUNT`: how many grants of this name the game has made since it launched.

#include "engine/Engine.h"
#include "game/core/drive/Command.h"
#include "game/economy/public/Grant.h"

namespace corvane::drive {

namespace {

const Command expectGrants("expect grants", [](Driver&, const Arguments& arguments) {
    const int count = economy::GrantsMade(arguments.Word(0));
    if (count != RoundToInt(arguments.Number(1))) throw Failure(Format("there are {0}", count));
});

}  // namespace

}  // namespace corvane::drive
