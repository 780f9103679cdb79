#pragma once

// How a clan's emblem, location and kind are shown.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clans/public/ClanAnswer.h"
#include "game/clans/public/ClanRecords.h"
#include "game/core/Core.h"

namespace corvane::clans {

/// A clan's emblem: its ground and its sign. A text that names no emblem of ours shows the default.
class ClanEmblemView : public Component {
    COMPONENT(ClanEmblemView, Component, background, icon)

public:
    void Show(const std::string& emblemJson);
    void Show(const EmblemObject& emblem);

private:
    Ref<Image> background;
    Ref<Image> icon;
};

/// The emblems that a clan may choose.
class ClanEmblems : public Asset {
    ASSET(ClanEmblems, Asset, icons, backgrounds)

public:
    static Ref<ClanEmblems> Me();
    /// The first sprite of that name, or none.
    Ref<Sprite> Icon(const std::string& name) const;
    Ref<Sprite> Background(const std::string& name) const;

    std::vector<Ref<Sprite>> icons;
    std::vector<Ref<Sprite>> backgrounds;
};

/// A clan's card: its emblem, name, words, trophies, members, place, kind and minimum.
class ClanCardView : public Component {
    COMPONENT(ClanCardView, Component, emblem, clanName, clanDescription, clanTrophies, clanMembers,
              clanLocation, clanType, Optional(clanMinimum))

public:
    /// `emblemJson` in place of the clan's own, for the player's clan as the record has it.
    void Show(const Clan& clan, const std::string& emblemJson);

private:
    Ref<ClanEmblemView> emblem;
    Ref<Text> clanName;
    Ref<Text> clanDescription;
    Ref<Text> clanTrophies;
    Ref<Text> clanMembers;
    Ref<Text> clanLocation;
    Ref<Text> clanType;
    Ref<Text> clanMinimum;
};

/// A cell of `cell` under `holder` for each reward of the group, with its picture and amount, in
/// place of those that were there.
void FillRewards(const Ref<GameObject>& holder, const Template<Component>& cell,
                 const std::string& rewardId);

std::string LocationText(int locationId);
std::string TypeText(ClanTypes type);
/// What the player reads of a failed call: its kind in the backend's words, with its code.
std::string FailureText(const ClanAnswer& answer);
/// The call never reached the services, rather than being refused or failing there.
bool IsConnectionFailure(const ClanAnswer& answer);
/// The game's message popup for a failed call, for what has no error card of its own: one that
/// the services answered with a failure, and one that could not be sent.
void ShowErrorPopup(const ClanAnswer& answer, engine::Action<> onClose = {});
void ShowErrorPopup(const backend::Result& result, engine::Action<> onClose = {});

}  // namespace corvane::clans
