/*
 * Runs the login window: a parent view shows one page at a time and owns the submit button, while
 * each page says whether it can be submitted and what that does. Registering makes the account,
 * has a code sent, verifies it and welcomes the player; logging in goes from the address straight
 * to a code. What the pages learn gathers in the parent's `attempt`, and `Complete` closes the
 * window and hands that to `CvLoginHandler`.
 */
#include "game/account/screens/CvLoginScreens.h"

#include "game/account/service/CvLoginHandler.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"

namespace corvane::account {
namespace {

constexpr std::size_t kShortestName = 4;
constexpr std::size_t kShortestPassword = 8;

// Counts characters, not bytes: "Zoë" takes 4 bytes in UTF-8 but has 3 characters, so it is too
// short.
bool IsValidName(const std::string& name) { return DecodeUtf8(name).size() >= kShortestName; }
bool IsValidPassword(const std::string& password) {
    return DecodeUtf8(password).size() >= kShortestPassword;
}

}  // namespace

/// Name, address and password of a new account.
class CorvaneLoginRegisterView : public CvLoginPage {
    COMPONENT(CorvaneLoginRegisterView, CvLoginPage, nameInputField, emailInputField,
              passwordInputField, invalidNameText, invalidEmailText, invalidPasswordText,
              rememberMeToggle)

    void Awake() override {
        MarkWhenInvalid(nameInputField, invalidNameText, &IsValidName);
        MarkWhenInvalid(emailInputField, invalidEmailText, &CvLoginHandler::IsValidEmail);
        MarkWhenInvalid(passwordInputField, invalidPasswordText, &IsValidPassword);
    }

    // Checks all fields itself, since the markers can't be relied on for this: they appear only
    // after an edit ends, and not for an empty field.
    bool CanSubmit() const override {
        return IsValidName(nameInputField->GetText()) &&
               IsValidPassword(passwordInputField->GetText()) &&
               CvLoginHandler::IsValidEmail(emailInputField->GetText());
    }

    void Submit() override { Parent()->WhenOnline({this, &CorvaneLoginRegisterView::Register}); }

    void Register() {
        CvLoginHandler::RegisterPlayer(
            nameInputField->GetText(), emailInputField->GetText(), passwordInputField->GetText(),
            Parent()->Await({this, &CorvaneLoginRegisterView::OnRegistered}));
    }

    // The account exists by now, but the player can't go on without a code, so a second request
    // follows. `attempt` is filled and the page changed only when that one has been answered, as
    // the code page needs its reference.
    void OnRegistered(const Json& reply) {
        CvLoginHandler::SetPlayerName(nameInputField->GetText());
        const std::string cvId = reply["CVID"].AsString();
        // The id is captured by value, as the second answer comes after this method has returned.
        const auto onSent = [this, cvId](const Json& sent) {
            Parent()->attempt = {emailInputField->GetText(), sent["referenceId"].AsString(), cvId,
                                 rememberMeToggle->IsOn()};
            Parent()->OpenLoginView(CvLoginScreen::VerifyRegisterOtp);
        };
        CvLoginHandler::SendOtp(emailInputField->GetText(), cvId, Parent()->Await({this, onSent}));
    }

    Ref<InputField> nameInputField;
    Ref<InputField> emailInputField;
    Ref<InputField> passwordInputField;
    Ref<GameObject> invalidNameText;
    Ref<GameObject> invalidEmailText;
    Ref<GameObject> invalidPasswordText;
    Ref<Toggle> rememberMeToggle;
};

/// The address of an account that exists.
class CorvaneLoginView : public CvLoginPage {
    COMPONENT(CorvaneLoginView, CvLoginPage, emailInputField, invalidEmailText, rememberMeToggle)

    void Awake() override {
        MarkWhenInvalid(emailInputField, invalidEmailText, &CvLoginHandler::IsValidEmail);
    }

    bool CanSubmit() const override {
        return CvLoginHandler::IsValidEmail(emailInputField->GetText());
    }

    void Submit() override {
        // For the address that `attempt` already holds, no other code is sent. Its reference stays
        // the same, so the code page keeps its countdown too.
        if (emailInputField->GetText() == Parent()->attempt.email) return AskForCode();
        Parent()->WhenOnline({this, [this] {
                                  CvLoginHandler::SendLoginOtp(
                                      emailInputField->GetText(),
                                      Parent()->Await({this, &CorvaneLoginView::OnSent}));
                              }});
    }

    void OnSent(const Json& reply) {
        // The whole attempt is replaced, so no id of an earlier one remains; the code page fills
        // it in once the code is accepted.
        Parent()->attempt = {emailInputField->GetText(), reply["referenceId"].AsString(), ""};
        AskForCode();
    }

    void AskForCode() {
        // Set here and not in `OnSent`, so that the toggle also counts when no new code was sent.
        Parent()->attempt.rememberMe = rememberMeToggle->IsOn();
        Parent()->OpenLoginView(CvLoginScreen::VerifyLoginOtp);
    }

    Ref<InputField> emailInputField;
    Ref<GameObject> invalidEmailText;
    Ref<Toggle> rememberMeToggle;
};

/// The welcome after a registration.
class RegistrationCompleteView : public CvLoginPage {
    COMPONENT(RegistrationCompleteView, CvLoginPage)

    void Submit() override { Parent()->Complete(); }
};

REGISTER(CvLoginPage);
REGISTER(CorvaneLoginRegisterView);
REGISTER(CorvaneLoginView);
REGISTER(RegistrationCompleteView);
REGISTER(CorvaneLoginParentView);

void ReportCvLoginFailure(const char* reason) {
    Fire(analytics::SendAWSAnalytic{"cv_login_failed", {"CorvaneId", reason}, {}});
}

// Pages have to sit below the parent view in the scene, as this is how they reach `attempt`.
Ref<CorvaneLoginParentView> CvLoginPage::Parent() const {
    return Object()->GetComponentInParent<CorvaneLoginParentView>();
}

// Shows the marker when an edit ends and hides it at the next change, so the player isn't
// corrected in mid-word. With `IsValidName`, "Ann" is marked on leaving the field, and an empty
// field is not.
void CvLoginPage::MarkWhenInvalid(Ref<InputField> field, Ref<GameObject> marker,
                                  bool (*isValid)(const std::string&)) {
    field->onValueChanged.Add(this, [marker] { marker->SetActive(false); });
    field->onEndEdit.Add(this, [marker, isValid](const std::string& text) {
        if (marker) marker->SetActive(!text.empty() && !isValid(text));
    });
}

void CorvaneLoginParentView::OpenLoginView(CvLoginScreen screen) {
    // Set first, because `CurrentPage` goes by it in all the lines below.
    current = screen;
    for (const auto& page : {registerPage, loginPage, otpPage, completePage})
        page->SetActive(page == CurrentPage());
    titleText->SetKey(CurrentPage()->titleKey);
    submitText->SetKey(CurrentPage()->submitKey);
}

Ref<CvLoginPage> CorvaneLoginParentView::CurrentPage() const {
    switch (current) {
        case CvLoginScreen::Register: return registerPage;
        case CvLoginScreen::Login: return loginPage;
        case CvLoginScreen::RegistrationSucceed: return completePage;
        // Both code screens share one page, which asks `Current()` which of them it stands for.
        default: return otpPage;
    }
}

void CorvaneLoginParentView::Update() {
    btnSubmit->SetState(CurrentPage()->CanSubmit() ? ui::WidgetState::INTERACTIVE
                                                   : ui::WidgetState::DISABLED);
}

void CorvaneLoginParentView::OnClick(Ref<ui::UIWidget> widget) {
    // Asked again at the click, as the button's state dates from the last `Update` and the fields
    // may have changed since.
    if (widget == btnSubmit && CurrentPage()->CanSubmit()) return CurrentPage()->Submit();
    if (widget == clickToLoginButton) return OpenLoginView(CvLoginScreen::Login);
    if (widget == btnBack) return GoBack();
    if (widget == btnClose) return Leave();
    // Whatever the parent doesn't know goes to the page; this is how the resend button of the code
    // page works.
    CurrentPage()->OnClick(widget);
}

// A login code leads back to the address, and the address or a registration code to the
// registration. From any other screen, back means leaving.
void CorvaneLoginParentView::GoBack() {
    switch (current) {
        case CvLoginScreen::VerifyLoginOtp: return OpenLoginView(CvLoginScreen::Login);
        case CvLoginScreen::VerifyRegisterOtp:
        case CvLoginScreen::Login: return OpenLoginView(CvLoginScreen::Register);
        default: Leave();
    }
}

void CorvaneLoginParentView::Leave() {
    // After the welcome the account is already verified, so closing the window logs in just as
    // submitting does, and no failure is reported.
    if (current == CvLoginScreen::RegistrationSucceed) return Complete();
    ReportCvLoginFailure("exit");
    flow::Close(*this);
}

void CorvaneLoginParentView::Complete() {
    flow::Close(*this);
    // `attempt` has to be complete by now: the id comes from the registration's reply or from that
    // of the accepted login code.
    CvLoginHandler::Me().LogInWith(attempt.cvId, attempt.email, attempt.rememberMe);
}

}  // namespace corvane::account
