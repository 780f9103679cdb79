// The first run cannot be left without a name, so `map` gives one.

#include "drive/Driver.h"
#include "drive/commands/WayToMap.h"
#include "engine/ui/InputField.h"
#include "game/flow/statemachine/StateEvent.h"

namespace corvane::drive {

namespace {

const WayToMap giveName([](Driver& driver) {
    const Ref<InputField> field = InputField::Focused();
    if (!flow::IsStateActive("PlayerName") || !field) return false;
    if (field->GetText().empty()) Input::InjectText("Robin");
    Input::InjectKey(Key::Enter);
    driver.Wait(0.5);
    return true;
});

}  // namespace

}  // namespace corvane::drive
