// The stand-ins for two things outside the game: the player's mailbox and the social network's
// login dialog.
#include "game/account/public/AccountSignals.h"
#include "game/account/screens/CvLoginScreens.h"
#include "game/account/service/CvLoginHandler.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "platform/social/SimulatedSocialSdk.h"

namespace corvane::account {

/// The newest code for the address that is being verified.
class MailboxScreen : public OnlineScreen {
    COMPONENT(MailboxScreen, OnlineScreen, addressText, letter, codeText, validityText, lock,
              passwordInputField, btnUnlock, btnUseCode)

    void Start() override {
        // The login popup must still exist at this point, since it holds the address. The copy
        // made here serves later reads too.
        address = FindObjectOfType<CorvaneLoginParentView>()->attempt.email;
        addressText->SetText(address);
        SetBusy(true);
        // The first look is made without a password. It does not use Await, because a refusal here
        // is no error to report: the lock simply stays and the player can enter the password.
        CvLoginHandler::ReadMailbox(address, "", {this, [this](bool isOpen, const Json& reply) {
                                                      SetBusy(false);
                                                      if (isOpen) Show(reply);
                                                  }});
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnUnlock) {
            // This time the player asked for it, so Await reports a refusal.
            CvLoginHandler::ReadMailbox(address, passwordInputField->GetText(),
                                        Await({this, &MailboxScreen::Show}));
        } else if (widget == btnUseCode) {
            Fire(MailboxCodePicked{code});
            flow::Close(*this);
        }
    }

    // Serves both the first look and the unlocking. An empty mailbox ends in a message before
    // anything on the screen changes, so the lock and its button stay.
    void Show(const Json& reply) {
        const Json* newest = reply.At("/messages/0");
        if (!newest) return ShowFailure(core::Localize("MailboxEmpty"));
        code = (*newest)["code"].AsString();
        codeText->SetText(code);
        validityText->SetText(core::Localize("MailboxValidity", (*newest)["validMinutes"].AsInt()));
        lock->SetActive(false);
        btnUnlock->SetActive(false);
        letter->SetActive(true);
        btnUseCode->SetActive(true);
    }

    Ref<Text> addressText;
    Ref<GameObject> letter;
    Ref<Text> codeText;
    Ref<Text> validityText;
    Ref<GameObject> lock;
    Ref<InputField> passwordInputField;
    Ref<ui::UIWidget> btnUnlock;
    Ref<ui::UIWidget> btnUseCode;
    std::string address;
    // Filled by Show before it turns on the button that hands the code over.
    std::string code;
};

/// Asks for a name and a password. Closing it cancels the login.
class SocialLoginScreen : public OnlineScreen {
    COMPONENT(SocialLoginScreen, OnlineScreen, nameInputField, passwordInputField, btnSocialLogin,
              btnClose)

    void Update() override {
        // A name made of spaces counts as missing, but a password made of spaces is accepted,
        // since spaces can be part of one.
        const bool isFilled =
            !IsBlank(nameInputField->GetText()) && !passwordInputField->GetText().empty();
        btnSocialLogin->SetState(isFilled ? ui::WidgetState::INTERACTIVE
                                          : ui::WidgetState::DISABLED);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        auto& sdk = platform::SimulatedSocialSdk::Me();
        // The SDK is told first, so the login that waits for this dialog ends as cancelled instead
        // of staying open.
        if (widget == btnClose) {
            sdk.Cancel();
            flow::Close(*this);
        } else if (widget == btnSocialLogin) {
            // The spinner stays up until OnAnswer, which keeps the player from sending the login
            // twice meanwhile.
            SetBusy(true);
            sdk.Submit(nameInputField->GetText(), passwordInputField->GetText(),
                       {this, &SocialLoginScreen::OnAnswer});
        }
    }

    // No value means the login was accepted, and the dialog closes. A refusal leaves it open with
    // the fields as they are, so the player can correct them and submit again.
    void OnAnswer(const std::optional<std::string>& refusal) {
        SetBusy(false);
        if (!refusal) return flow::Close(*this);
        // Said nothing: no answer came, and the login sent again counts once.
        ShowFailure(refusal->empty() ? core::Localize("AccountNoAnswer") : *refusal);
    }

    Ref<InputField> nameInputField;
    Ref<InputField> passwordInputField;
    Ref<ui::UIWidget> btnSocialLogin;
    Ref<ui::UIWidget> btnClose;
};

REGISTER(MailboxScreen);
REGISTER(SocialLoginScreen);

}  // namespace corvane::account
