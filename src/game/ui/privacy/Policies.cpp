#include "game/ui/privacy/Policies.h"

#include "engine/support/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/ui/popups/GenericPopupHandler.h"
#include "platform/device/UrlOpener.h"

namespace corvane::ui {

const flow::Event kOpenPageEvent{"OpenPolicyPage"};

namespace {

struct Page {
    const char* document;  ///< the text file in the player's language, or else in English
    const char* title;
    const char* setting;  ///< a web address that replaces the page of our own
};

constexpr Page kPrivacyPolicy{"PrivacyPolicy", "SettingsPrivacyPolicy", "PrivacyPolicyUrl"};
constexpr Page kTermsOfService{"TermsOfService", "SettingsTerms", "TermsOfServiceUrl"};

const Page* shownPage = &kPrivacyPolicy;

std::string DocumentText(const Page& page) {
    const std::string language(CodeOf(LocalizationManager::CurrentLanguage()));
    for (const std::string& code : {language, std::string("en")}) {
        if (const auto file = ContentIndex::Find(Format("{0}.{1}", page.document, code), ".txt"))
            return ContentIndex::Read(*file);
    }
    throw ContentError(Format("There is no text file \"{0}.en\"", page.document));
}

/// Our own page, in the game; or the address that the settings give, in the browser. A link
/// that will not open says so.
void Open(const Component& from, const Page& page) {
    const std::string address = Settings::Get(page.setting, "");
    if (address.empty()) {
        shownPage = &page;
        return flow::Raise(from, kOpenPageEvent);
    }
    if (!platform::UrlOpener::Open(address))
        GenericPopupHandler::Me().Show({"LinkFailedTitle", "LinkFailed"});
}

/// Shows one of our documents in a page that scrolls.
class PolicyPageUI : public UI {
    COMPONENT(PolicyPageUI, UI, titleText, pageText, btnOk)

    void OnInitialize() override {
        titleText->SetText(Localize(shownPage->title));
        pageText->SetText(DocumentText(*shownPage));
    }

    void OnClick(Ref<UIWidget> widget) override {
        if (widget == btnOk || widget == backButton) flow::Close(*this);
    }

    Ref<Text> titleText;
    Ref<Text> pageText;
    Ref<UIWidget> btnOk;
};
REGISTER(PolicyPageUI);

}  // namespace

REGISTER(ClickableText);

void OpenPrivacyPolicy(const Component& from) { Open(from, kPrivacyPolicy); }

void OpenTermsOfService(const Component& from) { Open(from, kTermsOfService); }

void ClickableText::OnPointerClick(const PointerEvent& event) {
    const std::string link = GetComponent<Text>()->LinkAt(event.position);
    if (!link.empty()) link == "terms" ? OpenTermsOfService(*this) : OpenPrivacyPolicy(*this);
}

}  // namespace corvane::ui
