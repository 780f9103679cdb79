#pragma once

#include "engine/ui/InputField.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Asks for the player's name. While there is none, the only way out is to give one.
class PlayerNameSettingsScreen : public UI {
    COMPONENT(PlayerNameSettingsScreen, UI, btnAccept, inputField, validatorTextAssets)

    void OnInitialize() override;
    void Start() override;
    void OnClick(Ref<UIWidget> widget) override;
    std::string CleanName() const;
    /// Whether the name will do; if not, the Save button's tooltip says why.
    bool Validate();

    Ref<UIWidget> btnAccept;
    Ref<InputField> inputField;
    std::vector<std::string> validatorTextAssets;  ///< what these match is dropped from the name
};

}  // namespace corvane::ui
