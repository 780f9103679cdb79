#pragma once

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/account/screens/OnlineScreen.h"

namespace corvane::account {

class CorvaneLoginParentView;

enum class CvLoginScreen {
    Register,
    VerifyRegisterOtp,
    Login,
    VerifyLoginOtp,
    RegistrationSucceed
};

/// What the pages have found out so far.
struct CvLoginAttempt {
    std::string email;
    std::string referenceId;  ///< of the code that was sent last
    std::string cvId;
    bool rememberMe = false;
};

/// One page of the account popup. The title and the main button are the popup's.
class CvLoginPage : public Component {
    COMPONENT(CvLoginPage, Component, titleKey, submitKey)

public:
    virtual bool CanSubmit() const { return true; }
    virtual void Submit() = 0;
    /// The popup passes on the taps that are not its own.
    virtual void OnClick(Ref<ui::UIWidget> /*widget*/) {}

    std::string titleKey;
    std::string submitKey;

protected:
    Ref<CorvaneLoginParentView> Parent() const;
    /// Shows the marker when the player leaves the field with something wrong in it.
    void MarkWhenInvalid(Ref<InputField> field, Ref<GameObject> marker,
                         bool (*isValid)(const std::string&));
};

/// Registers an account or logs in to one, with a code that is sent by e-mail.
class CorvaneLoginParentView : public OnlineScreen {
    COMPONENT(CorvaneLoginParentView, OnlineScreen, registerPage, loginPage, otpPage, completePage,
              titleText, btnSubmit, submitText, btnBack, btnClose, clickToLoginButton)

public:
    void OpenLoginView(CvLoginScreen screen);
    CvLoginScreen Current() const { return current; }
    /// Closes the popup and logs in to the backend with the proven account.
    void Complete();

    CvLoginAttempt attempt;

private:
    void OnEnable() override { OpenLoginView(CvLoginScreen::Register); }
    void Update() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void GoBack();
    void Leave();
    Ref<CvLoginPage> CurrentPage() const;

    Ref<CvLoginPage> registerPage;
    Ref<CvLoginPage> loginPage;
    Ref<CvLoginPage> otpPage;
    Ref<CvLoginPage> completePage;
    Ref<Text> titleText;
    Ref<ui::UIWidget> btnSubmit;
    Ref<Text> submitText;
    Ref<ui::UIWidget> btnBack;
    Ref<ui::UIWidget> btnClose;
    Ref<ui::UIWidget> clickToLoginButton;
    CvLoginScreen current = CvLoginScreen::Register;
};

/// Reports why an account login came to nothing.
void ReportCvLoginFailure(const char* reason);

}  // namespace corvane::account
