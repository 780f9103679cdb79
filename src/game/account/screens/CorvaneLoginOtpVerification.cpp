/*
 * Takes the six-digit code for a registration as well as for a login, and counts down to the
 * moment when another may be asked for. One input field holds the code, and `ShowDigits` copies it
 * into the boxes. The e-mail address and the code's reference live in the parent's `attempt`,
 * which the other login pages fill in before this one opens; `AwaitNewCode` ties the typed text
 * and the countdown to that reference.
 */
#include "engine/ui/Button.h"
#include "game/account/SdkLoginConfig.h"
#include "game/account/public/AccountSignals.h"
#include "game/account/screens/CvLoginScreens.h"
#include "game/account/service/CvLoginHandler.h"
#include "game/core/localization/Localize.h"
#include "game/core/time/ServerTime.h"

namespace corvane::account {

/// The page on which the e-mailed code is typed, one box per digit, or asked for again.
class CorvaneLoginOtpVerification : public CvLoginPage {
    COMPONENT(CorvaneLoginOtpVerification, CvLoginPage, txtEmail, txtEnterOtp, boxes, wrongOutlines,
              txtInvalidOtp, btnResendOtp, txtResendOtp)

    static constexpr std::size_t kDigits = 6;
    static constexpr int kSecondsPerMinute = 60;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool CanSubmit() const override { return txtEnterOtp->GetText().size() == kDigits; }
    void Submit() override;
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnResendOtp)) Resend();
    }
    void ShowDigits(const std::string& code);
    void Resend();
    void AwaitNewCode();

    Ref<Text> txtEmail;
    Ref<InputField> txtEnterOtp;  ///< unseen, over the boxes
    Ref<GameObject> boxes;
    Ref<GameObject> wrongOutlines;
    Ref<GameObject> txtInvalidOtp;
    Ref<Button> btnResendOtp;
    Ref<Text> txtResendOtp;

    // The reference that the typed text and the countdown belong to.
    std::string awaitedReferenceId;
    // In server epoch seconds; at 0, a code may be asked for at once.
    std::int64_t resendTime = 0;
};

REGISTER(CorvaneLoginOtpVerification);

void CorvaneLoginOtpVerification::Awake() {
    txtEnterOtp->onValueChanged.Add(this, &CorvaneLoginOtpVerification::ShowDigits);
    // The marker shows when editing ends on a code of the wrong length; an empty field is not
    // marked.
    MarkWhenInvalid(txtEnterOtp, txtInvalidOtp,
                    [](const std::string& code) { return code.size() == kDigits; });
}

void CorvaneLoginOtpVerification::OnEnable() {
    txtEmail->SetText(Parent()->attempt.email);
    // Coming back with the same reference keeps the countdown and what was typed; only another
    // reference starts both anew.
    if (awaitedReferenceId != Parent()->attempt.referenceId) AwaitNewCode();
    Subscribe<MailboxCodePicked>(
        [this](const MailboxCodePicked& pick) { txtEnterOtp->SetText(pick.code); });
}

void CorvaneLoginOtpVerification::Update() {
    // Worked out from the server's clock on each update instead of counted down, so time spent
    // away from the page counts as well. With 95 seconds left the text gets 1 and 35; at 0 the
    // button opens.
    const auto left = resendTime - ServerTime::EpochSeconds();
    btnResendOtp->SetInteractable(left <= 0);
    txtResendOtp->SetText(left > 0 ? core::Localize("AccountResendIn", left / kSecondsPerMinute,
                                                    left % kSecondsPerMinute)
                                   : core::Localize("AccountResend"));
}

void CorvaneLoginOtpVerification::ShowDigits(const std::string& code) {
    std::size_t index = 0;
    for (const auto& digit : boxes->GetComponentsInChildren<Text>(true)) {
        // With "42" typed, the first two boxes show 4 and 2 and the others are emptied, so deleted
        // digits vanish too. The texts must be found in reading order.
        digit->SetText(index < code.size() ? code.substr(index, 1) : "");
        ++index;
    }
    wrongOutlines->SetActive(false);
    if (code.size() == kDigits) txtEnterOtp->Unfocus();
}

void CorvaneLoginOtpVerification::Submit() {
    const auto parent = Parent();
    // Noted before the request, so the answer is handled for the kind of code that was sent,
    // whatever screen is current by then.
    const bool isRegistration = parent->Current() == CvLoginScreen::VerifyRegisterOtp;
    const auto onAccepted = [parent, isRegistration](const Json& reply) {
        if (isRegistration) return parent->OpenLoginView(CvLoginScreen::RegistrationSucceed);
        // A login learns the customer id only here. A registration has had it in `attempt` since
        // the account was made.
        parent->attempt.cvId = reply["customer_id"].AsString();
        parent->Complete();
    };
    const auto onRefused = [this, isRegistration] {
        wrongOutlines->SetActive(true);
        if (!isRegistration) ReportCvLoginFailure("OTP");
    };
    const auto verify =
        isRegistration ? &CvLoginHandler::VerifyOtp : &CvLoginHandler::VerifyLoginOtp;
    verify(parent->attempt.referenceId, txtEnterOtp->GetText(),
           parent->Await({this, onAccepted}, {this, onRefused}));
}

void CorvaneLoginOtpVerification::Resend() {
    const auto onSent = [this](const Json& reply) {
        // The new code ends the old one, and has a reference of its own.
        std::string& referenceId = Parent()->attempt.referenceId;
        // Without a new reference in the reply, the old one stays. It has to be stored before
        // `AwaitNewCode`, which copies it from `attempt`.
        referenceId = reply["referenceId"].AsString(referenceId);
        AwaitNewCode();
    };
    CvLoginHandler::SendLoginOtp(Parent()->attempt.email, Parent()->Await({this, onSent}));
}

void CorvaneLoginOtpVerification::AwaitNewCode() {
    awaitedReferenceId = Parent()->attempt.referenceId;
    // Sent at 1000 with a setting of 60, the next code can be asked for from 1060.
    resendTime =
        ServerTime::EpochSeconds() + RoundToInt(SdkLoginConfig::Me()->CvLoginOTPResendDuration);
    txtEnterOtp->SetText("");
}

}  // namespace corvane::account
