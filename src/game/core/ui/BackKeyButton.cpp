/*
 * Turns a back key press into a click on this object's widget. While an exclusive UI that doesn't
 * contain the object is up, the handler returns false and clicks nothing.
 */
#include "game/core/ui/BackKeyButton.h"

#include "game/core/states/BackButtonManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIManager.h"

namespace corvane::ui {

REGISTER(BackKeyButton);

void BackKeyButton::OnEnable() {
    flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, &BackKeyButton::OnBackKey});
}

bool BackKeyButton::OnBackKey() {
    const auto exclusive = UIManager::GlobalExclusiveUI();
    if (exclusive && !Object()->IsInside(exclusive)) return false;
    return Object()->GetOrAddComponent<UIWidget>()->Click();
}

}  // namespace corvane::ui
