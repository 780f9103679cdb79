#pragma once

// A member of a clan, as the clan screen and a clan's card list them.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/clans/public/ClanRecords.h"
#include "game/core/Core.h"

namespace corvane::clans {

class ClanMemberRow : public Component {
    COMPONENT(ClanMemberRow, Component, nameText, roleText, trophiesText, helpText, goldenFont,
              goldenMaterial)

public:
    void Show(const PlayerClanMembershipInfo& member);

private:
    Ref<Text> nameText;
    Ref<Text> roleText;
    Ref<Text> trophiesText;
    Ref<Text> helpText;
    /// The look of a golden ticket's holder's name.
    std::string goldenFont = "title";
    std::string goldenMaterial = "gold";
};

/// Most trophies of that score first; equals keep the services' order.
void SortByTrophies(std::vector<PlayerClanMembershipInfo>& members, const std::string& scoreId);

}  // namespace corvane::clans
