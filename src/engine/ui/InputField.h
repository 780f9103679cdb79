/*
 * Holds the typed text and keeps the objects that show it in step. Typing and SetText share one
 * private way to change the text, so onValueChanged is raised for both.
 */
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/Selectable.h"

namespace corvane::engine {

class Text;

/// One line of text that the player types. A tap gives it the keyboard; Enter, or a tap elsewhere,
/// takes it away.
class InputField : public Selectable, public IPointerClickHandler {
    COMPONENT(InputField, Selectable, Named("text", value), characterLimit, contentType, display,
              Optional(placeholder), Optional(caret))

public:
    MEMBER_ENUM(ContentType, Standard, Integer, Alphanumeric, Email, Password);

    const std::string& GetText() const { return value; }
    // Puts the caret at the end. The limit and the content type are applied to typing, not here.
    void SetText(std::string text);

    // Does nothing unless the field is active, enabled and interactable.
    void Focus();
    void Unfocus();
    bool IsFocused() const { return Focused() == this; }
    static Ref<InputField> Focused();

    int characterLimit = 0;  ///< 0 for none
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void Type(const std::string& typed);
    void Press(Key key);
    void Edit(std::size_t from, std::size_t to, const std::string& replacement);
    bool Allows(std::string_view character) const;
    std::string Shown(std::string_view text) const;
    void ShowValue();

    // The real text, even where the display shows stars.
    std::string value;
    // Required, unlike the placeholder and the caret, which are tested before use.
    Ref<Text> display;
    Ref<GameObject> placeholder;
    Ref<Transform> caret;
    // Must stay at the start of a character or at the end of the text.
    std::size_t caretIndex = 0;  ///< in bytes
    float blinkTime = 0;
};

}  // namespace corvane::engine
