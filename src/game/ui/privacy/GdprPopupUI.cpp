/*
 * Asks for the player's age, stores the answer and moves on to the consent step. The slider holds
 * the value and the text field mirrors it; typed text goes through the slider first. The state
 * manager skips the popup when the stored answer still holds, and both ways out share
 * GoOnToConsent.
 */
#include "game/ui/privacy/GdprPopupUI.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/records/Settings.h"
#include "game/persistence/remote/AppSettings.h"
#include "game/persistence/remote/DataController.h"
#include "game/ui/public/PlayerAge.h"

namespace corvane::ui {

using persistence::profileRecord;
using persistence::settingsRecord;

REGISTER(GdprPopupUI);
REGISTER(GdprPopupStateManager);

namespace {

const flow::Event kShowConsentEvent{"ShowConsent"};

float PolicyVersion() {
    return persistence::DataController<persistence::PrivacyPolicyDataVariables>::Data()
        ->versionValue;
}

void GoOnToConsent(const Component& from) {
    // Takes the consent event if the flow knows it, and otherwise goes straight to the pre-game
    // event.
    flow::Raise(from, flow::FirstKnown({kShowConsentEvent, flow::kPreGameEvent}));
}

}  // namespace

void GdprPopupUI::OnInitialize() {
    ageSlider->SetRange(minAge, maxAge);
    ageSlider->SetValue(kUnderAgeThreshold);
    ageSlider->onValueChanged.Add(this, &GdprPopupUI::ShowAge);
    inputField->onEndEdit.Add(this, &GdprPopupUI::TakeTypedAge);
    // The initial value was set before the listeners were added, so the field must be filled by
    // hand.
    ShowAge();
}

void GdprPopupUI::ShowAge() { inputField->SetText(ToString(TruncateToInt(ageSlider->Value()))); }

void GdprPopupUI::TakeTypedAge(const std::string& text) {
    // Text that is no number counts as the minimum age. ShowAge then rewrites the field, even if
    // the slider did not move.
    ageSlider->SetValue(ParseInt(text).value_or(minAge));
    ShowAge();
}

void GdprPopupUI::OnClick(Ref<UIWidget> widget) {
    if (widget != btnConfirm) return;
    // Must come before the IsChild calls below, which read the stored age and not the slider. A
    // slider at 12.9 is stored as 12, a child; 13 is not.
    profileRecord->playerAge = TruncateToInt(ageSlider->Value());
    profileRecord->previousPolicyVersion = PolicyVersion();
    profileRecord.Save();
    settingsRecord->personalisedAdsStatus = !IsChild();
    settingsRecord.Save();
    GoOnToConsent(*this);

    const std::string age = IsChild() ? "under_13" : "above_13";
    const std::string ads = IsChild() ? "personalised_off" : "personalised_on";
    Fire(analytics::FTUEAnalyticsSignal{"11_gdpr", age, ads});
    Fire(analytics::ButtonClickValues{{"gdpr", age, ads}, {}});
}

void GdprPopupStateManager::Enter(const flow::StateEvent& event) {
    // An age below 1 means no answer yet. If version 2 was accepted and the policy is now 3, the
    // popup is shown again.
    const bool hasAnswered =
        profileRecord->playerAge >= 1 && PolicyVersion() <= profileRecord->previousPolicyVersion;
    hasAnswered ? GoOnToConsent(*this) : StateManager::Enter(event);
}

}  // namespace corvane::ui
