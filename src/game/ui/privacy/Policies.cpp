#include "game/ui/privacy/Policies.h"

#include "engine/support/Settings.h"
#include "engine/ui/Text.h"
#include "platform/device/UrlOpener.h"

namespace corvane::ui {

REGISTER(ClickableText);

void OpenPrivacyPolicy() {
    platform::UrlOpener::Open(Settings::Get("PrivacyPolicyUrl", "https://zivoduv.example/privacy"));
}

void OpenTermsOfService() {
    platform::UrlOpener::Open(Settings::Get("TermsOfServiceUrl", "https://zivoduv.example/terms"));
}

void ClickableText::OnPointerClick(const PointerEvent& event) {
    const std::string link = GetComponent<Text>()->LinkAt(event.position);
    if (!link.empty()) link == "terms" ? OpenTermsOfService() : OpenPrivacyPolicy();
}

}  // namespace corvane::ui
