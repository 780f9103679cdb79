#pragma once

#include "engine/Engine.h"

namespace corvane::clans {

/// The clan screen's seam for a tab of another part of the clans: a template of that part's own,
/// named `X.in-clan-tabs.xml`. Its root is the tab's page, with this component or one derived
/// from it, and holds the `Tab` that opens it; the screen moves that tab into its row, at `order`.
class ClanTab : public Component {
    COMPONENT(ClanTab, Component, order, tab)

public:
    /// The screen opens on this tab rather than on the player's clan.
    virtual bool OpensFirst() const { return false; }
    /// Each time the screen opens: a tab may bring its badge up to date.
    virtual void OnScreenOpened() {}

    int order = 0;  ///< its place in the row of tabs, from 0
    Ref<GameObject> tab;
};

/// A tab whose badge counts what waits on its page, and hides at none.
class CountingClanTab : public ClanTab {
    COMPONENT(CountingClanTab, ClanTab, badge, badgeText)

public:
    void ShowCount(unsigned count) {
        badge->SetActive(count > 0);
        badgeText->SetText(std::to_string(count));
    }

    Ref<GameObject> badge;
    Ref<Text> badgeText;
};

}  // namespace corvane::clans
