// The command that asserts on the last link that the game opened.

#include "game/core/drive/Driver.h"
#include "platform/device/UrlOpener.h"

namespace corvane::drive {

namespace {

void ExpectLink(Driver& driver, const Arguments& arguments) {
    driver.Require([&] { return platform::UrlOpener::LastOpened() == arguments.Word(0); },
                   "that link was not opened");
}

const Command expectLink("expect link", &ExpectLink);

}  // namespace

}  // namespace corvane::drive
