// The commands that let time pass and touch the screen.

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "game/core/drive/Driver.h"
#include "platform/http/Network.h"

namespace corvane::drive {

namespace {

/// Takes a place off the arguments: an object's name, or pixels as "X Y" or "X,Y".
Vec2 TakePlace(Driver& driver, const Arguments& arguments, std::size_t& index) {
    const std::string& word = arguments.Word(index++);
    const std::vector<std::string> pieces = Split(word, ',');
    const auto x = ParseDouble(pieces[0]);
    if (!x) return driver.PointOf(word);
    const double y = pieces.size() > 1 ? Arguments(pieces[1]).Number(0) : arguments.Number(index++);
    return Screen::FromPixels({*x, y});
}

void Tap(Driver& driver, const Arguments& arguments) {
    std::size_t index = 0;
    driver.TapAt(TakePlace(driver, arguments, index));
}

void TapTwice(Driver& driver, const Arguments& arguments) {
    std::size_t index = 0;
    driver.TapTwiceAt(TakePlace(driver, arguments, index));
}

/// A tap that must be answered with a sound, as every tap is.
void TapHeard(Driver& driver, const Arguments& arguments) {
    const std::uint64_t before = Audio::SoundsBegun();
    Tap(driver, arguments);
    driver.Require([&] { return Audio::SoundsBegun() > before; },
                   "the tap on " + arguments.Rest() + " made no sound", 0.6);
}

void Drag(Driver& driver, const Arguments& arguments) {
    std::size_t index = 0;
    const Vec2 from = TakePlace(driver, arguments, index);
    driver.Drag(from, TakePlace(driver, arguments, index));
}

/// "wheel N [place]": N notches away from the player (towards with N below 0), over the place or
/// the middle of the screen.
void Wheel(Driver& driver, const Arguments& arguments) {
    std::size_t index = 1;
    const Vec2 point = arguments.Count() > 1 ? TakePlace(driver, arguments, index) : Vec2(0, 0);
    Input::InjectPointerMove(point);
    Input::InjectWheel({0, static_cast<float>(arguments.Number(0))});
    driver.Wait(0.1);
}

void Type(Driver& driver, const Arguments& arguments) {
    Input::InjectText(arguments.Rest());
    driver.Step();
}

void Erase(Driver& driver, const Arguments&) {
    const Ref<InputField> field = InputField::Focused();
    if (!field) throw Failure("no text field has the keyboard");
    Input::InjectKey(Key::End);
    for (std::size_t left = field->GetText().size(); left > 0; --left) {
        Input::InjectKey(Key::Backspace);
    }
    driver.Wait(0.1);
}

const Command commands[] = {
    {"wait", [](Driver& driver, const Arguments& seconds) { driver.Wait(seconds.Number(0)); }},
    {"skip", [](Driver& driver, const Arguments& seconds) { driver.Suspend(seconds.Number(0)); }},
    {"rest", [](Driver& driver, const Arguments& seconds) { driver.Rest(seconds.Number(0)); }},
    {"tap", Tap},
    {"tap heard", TapHeard},
    {"tap twice", TapTwice},
    {"drag", Drag},
    {"wheel", Wheel},
    {"type", Type},
    {"erase", Erase},
    {"back", [](Driver& driver, const Arguments&) { driver.Back(); }},
    {"network on", [](Driver&, const Arguments&) { platform::Network::SetOnline(true); }},
    {"network off", [](Driver&, const Arguments&) { platform::Network::SetOnline(false); }},
    {"clock", [](Driver&, const Arguments& seconds) { Clock::MoveDate(seconds.Number(0)); }},
    {"restart", [](Driver& driver, const Arguments&) { driver.Restart(); }},
};

}  // namespace

}  // namespace corvane::drive
