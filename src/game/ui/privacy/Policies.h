#pragma once

#include "engine/input/PointerEvents.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Our own pages, shown in the game, unless the settings `PrivacyPolicyUrl` and
/// `TermsOfServiceUrl` give web addresses for them.
void OpenPrivacyPolicy(const Component& from);
void OpenTermsOfService(const Component& from);

/// Makes the links of the text on its object work: "terms" leads to the terms of service, any
/// other to the privacy policy.
class ClickableText : public Component, public IPointerClickHandler {
    COMPONENT(ClickableText, Component)

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace corvane::ui
