/*
 * Lets the player type into one field at a time. Focus subscribes a field to typed text and keys,
 * and Unfocus ends that. Type filters characters, Press moves the caret or removes text, and
 * changes to the value go through Edit, which places the caret, refreshes the display and then
 * tells listeners. Positions are bytes of UTF-8, so the caret must move by whole characters.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/support/Strings.h"
#include "engine/ui/Text.h"

namespace corvane::engine {

REGISTER(InputField);

namespace {

constexpr float kBlinkSeconds = 1;

// Shared by all fields, so that one gaining the keyboard can take it from another.
Ref<InputField> focused;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view text) {
    return text.size() - std::ranges::count_if(text, ContinuesCharacter);
}

// From 2 in "é", which is two bytes, it passes the continuation at 1 and stops at 0. An index of 0
// stays.
std::size_t StepBack(std::string_view text, std::size_t index) {
    while (index > 0 && ContinuesCharacter(text[--index])) continue;
    return index;
}

// The first test keeps an index at the end where it is; the second stops a read past the last
// byte.
std::size_t StepOn(std::string_view text, std::size_t index) {
    while (index < text.size() && ++index < text.size() && ContinuesCharacter(text[index]))
        continue;
    return index;
}

}  // namespace

Ref<InputField> InputField::Focused() { return focused; }

void InputField::SetText(std::string text) {
    // Setting the same text raises no event, so a handler that corrects the text does not call
    // itself for ever once it is right.
    if (text != value) Edit(0, value.size(), text);
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Must come before `focused` changes, since Unfocus does nothing for a field that is not the
    // focused one.
    if (focused) focused->Unfocus();
    focused = this;
    caretIndex = value.size();
    Input::TextTyped().Add(this, &InputField::Type);
    Input::KeyPressed().Add(this, &InputField::Press);
    ShowValue();
}

void InputField::Unfocus() {
    if (!IsFocused()) return;
    // Cleared first, so that ShowValue hides the caret and a handler that calls Unfocus again
    // returns at once.
    focused = nullptr;
    Input::TextTyped().RemoveAll(this);
    Input::KeyPressed().RemoveAll(this);
    // A field that is no longer active gives up the keyboard without raising onEndEdit.
    if (!IsActiveAndEnabled()) return;
    ShowValue();
    onEndEdit(std::string(value));
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && !IsFocused()) Used().Invoke(*this);
    Focus();
}

void InputField::Update() {
    if (!IsFocused()) return;
    if (Input::WasPointerPressed()) {
        const Ref<GameObject> hit = EventSystem::Raycast(Input::PointerPosition());
        if (!hit || !hit->IsInside(this)) return Unfocus();
    }
    if (!caret) return;
    blinkTime = std::fmod(blinkTime + Clock::UnscaledDeltaTime(), kBlinkSeconds);
    caret->SetScale(blinkTime < kBlinkSeconds / 2 ? 1.f : 0.f);
    const Ref<Transform> box = display->GetTransform();
    // Measured in the text as shown: for the password "éa" with the caret at byte 3, two stars
    // give 2.
    const std::size_t offset = Shown(std::string_view(value).substr(0, caretIndex)).size();
    const float x = box->LocalRect().x + display->Lines().CaretAt(offset).x;
    caret->SetWorldPosition(box->ToWorld({x, box->LocalRect().Center().y}));
}

void InputField::Type(const std::string& typed) {
    std::string accepted;
    std::size_t length = CharacterCount(value);
    // Refused characters use up no room: with a limit of 3, Integer and "1" already there, typing
    // "2a34" adds "23".
    for (const char32_t code : DecodeUtf8(typed)) {
        const std::string character = EncodeUtf8({&code, 1});
        const bool isFull = characterLimit > 0 && std::cmp_greater_equal(length, characterLimit);
        if (isFull || !Allows(character)) continue;
        accepted += character;
        ++length;
    }
    if (!accepted.empty()) Edit(caretIndex, caretIndex, accepted);
}

bool InputField::Allows(std::string_view character) const {
    // Only the first byte is judged. The cast keeps it in the range that the std::is functions
    // accept.
    const auto first = static_cast<unsigned char>(character.front());
    if (std::iscntrl(first)) return false;
    switch (contentType) {
        case ContentType::Integer: return std::isdigit(first);
        case ContentType::Alphanumeric: return std::isalnum(first);
        case ContentType::Email: return std::isgraph(first);
        default: return true;
    }
}

void InputField::Press(Key key) {
    // At either end these equal caretIndex, so Backspace at the start or Delete at the end becomes
    // an empty edit, which Edit ignores.
    const std::size_t before = StepBack(value, caretIndex);
    const std::size_t after = StepOn(value, caretIndex);
    blinkTime = 0;
    switch (key) {
        case Key::Backspace: return Edit(before, caretIndex, "");
        case Key::Delete: return Edit(caretIndex, after, "");
        case Key::Left: caretIndex = before; return;
        case Key::Right: caretIndex = after; return;
        case Key::Home: caretIndex = 0; return;
        case Key::End: caretIndex = value.size(); return;
        case Key::Back: return Unfocus();
        // Losing the keyboard comes first, so onEndEdit is raised before onSubmit.
        case Key::Enter: Unfocus(); return onSubmit(std::string(value));
        case Key::DeveloperTools: return;
    }
}

void InputField::Edit(std::size_t from, std::size_t to, const std::string& replacement) {
    if (from == to && replacement.empty()) return;
    value.replace(from, to - from, replacement);
    // The caret ends up after what was put in; for a removal that is where the gap was.
    caretIndex = from + replacement.size();
    ShowValue();
    onValueChanged(std::string(value));  // a copy: a handler may correct the text
}

std::string InputField::Shown(std::string_view text) const {
    return contentType == ContentType::Password ? std::string(CharacterCount(text), '*')
                                                : std::string(text);
}

void InputField::ShowValue() {
    // Restarts the blink, so the caret is visible just after a change.
    blinkTime = 0;
    display->SetText(Shown(value));
    if (placeholder) placeholder->SetActive(value.empty() && !IsFocused());
    if (caret) caret->SetActive(IsFocused());
}

}  // namespace corvane::engine
