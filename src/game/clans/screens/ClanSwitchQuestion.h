#pragma once

// The question put to a player who would leave their clan for another.

#include "engine/ui/Text.h"
#include "game/clans/public/ClanRecords.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/Core.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::clans {

/// "Leave your house for this one?": the clan left beside the one joined, each with its emblem and
/// name, answered once with Confirm or Cancel. It hears the taps of the screen it stands in.
class ClanSwitchQuestion : public Component {
    COMPONENT(ClanSwitchQuestion, Component, confirmOld, confirmOldName, confirmNew, confirmNewName,
              btnConfirm, btnCancel)

public:
    /// Shows the question; Confirm reports the switch and then runs `onConfirmed`, Cancel only
    /// closes it.
    void Ask(const Clan& own, const Clan& next, Action<> onConfirmed);
    bool IsAsking() const;
    /// Closes the question with that answer; one already answered takes no second.
    void Answer(bool yes);
    /// Puts it away unasked, as its screen opens.
    void Close();

protected:
    void Awake() override;

private:
    void OnTap(Ref<ui::UIWidget> widget);

    Ref<ClanEmblemView> confirmOld;
    Ref<Text> confirmOldName;
    Ref<ClanEmblemView> confirmNew;
    Ref<Text> confirmNewName;
    Ref<ui::UIWidget> btnConfirm;
    Ref<ui::UIWidget> btnCancel;
    Clan asked;  ///< the clan the player would move to
    Action<> confirmed;
};

}  // namespace corvane::clans
