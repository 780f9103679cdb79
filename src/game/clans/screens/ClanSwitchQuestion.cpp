/*
 * Ask stores the target clan and the callback, fills in both clans and activates the object. A tap
 * on either button goes to Answer, which closes the question and, on a yes, reports the switch
 * before running the callback. The object's active state is the sole record of an open question.
 */
#include "game/clans/screens/ClanSwitchQuestion.h"

#include <utility>

#include "game/clans/screens/ClanJoining.h"
#include "game/core/ui/UI.h"

namespace corvane::clans {

void ClanSwitchQuestion::Awake() { ui::HearTaps(*this, {this, &ClanSwitchQuestion::OnTap}); }

void ClanSwitchQuestion::Ask(const Clan& own, const Clan& next, Action<> onConfirmed) {
    asked = next;
    confirmed = std::move(onConfirmed);
    confirmOld->Show(own.Emblem);
    confirmOldName->SetText(own.Name);
    confirmNew->Show(next.Emblem);
    confirmNewName->SetText(next.Name);
    Object()->SetActive(true);
}

bool ClanSwitchQuestion::IsAsking() const { return Object()->IsActive(); }

void ClanSwitchQuestion::Answer(bool yes) {
    if (!IsAsking()) return;
    Close();
    // Emptied before the callback runs, so a callback that calls Ask again keeps the action it has
    // just stored.
    const Action<> onConfirmed = std::exchange(confirmed, {});
    if (!yes) return;
    ReportSwitchConfirmed(asked);
    onConfirmed();
}

void ClanSwitchQuestion::Close() { Object()->SetActive(false); }

void ClanSwitchQuestion::OnTap(Ref<ui::UIWidget> widget) {
    if (widget == btnConfirm) return Answer(true);
    if (widget == btnCancel) return Answer(false);
}

REGISTER(ClanSwitchQuestion);

}  // namespace corvane::clans
