#pragma once

// A member of a clan, as the clan screen and a clan's card list them.

#include <string>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clans/public/ClanRecords.h"
#include "game/core/Core.h"

namespace corvane::clans {

class ClanMemberRow : public Component {
    COMPONENT(ClanMemberRow, Component, nameText, roleText, trophiesText, helpText, goldenFont,
              goldenMaterial, Optional(rankText), Optional(faceGround), Optional(faceFigure),
              Optional(facePortrait))

public:
    /// `rank` counts from 1 in the list's order.
    void Show(const PlayerClanMembershipInfo& member, int rank);

    /// The skin a mate's figure wears and the colour behind it: the same for one id wherever it
    /// shows, and different for most pairs of mates.
    struct Look {
        std::string skin;
        Color ground;
    };
    static Look LookOf(std::string_view memberId);

private:
    void ShowFace(const PlayerClanMembershipInfo& member, bool isMe);

    Ref<Text> nameText;
    Ref<Text> roleText;
    Ref<Text> trophiesText;
    Ref<Text> helpText;
    Ref<Text> rankText;
    Ref<Image> faceGround;
    Ref<Skeleton> faceFigure;
    Ref<GameObject> facePortrait;  ///< the player's own portrait, on their own row
    /// The look of a golden ticket's holder's name.
    std::string goldenFont = "title";
    std::string goldenMaterial = "gold";
};

/// A mate's face wherever one shows: their figure in `LookOf(id)`, or the player's own portrait.
/// Each part may be missing.
void ShowFaceOf(std::string_view id, bool isMe, Ref<Image> ground, Ref<Skeleton> figure,
                Ref<GameObject> portrait);

/// Most trophies of that score first; equals keep the services' order.
void SortByTrophies(std::vector<PlayerClanMembershipInfo>& members, const std::string& scoreId);

}  // namespace corvane::clans
