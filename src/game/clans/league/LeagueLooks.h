/*
 * Turns the league's data into what its screens show: a league id into a badge, a zone into an
 * arrow and a tip, a chest's name into its pictures. Each picture asset holds a table of rows and
 * searches it from the top, so the first of two rows with the same key wins. Screens reach the
 * assets through Badges, Zones and Chests and use the result at once, without a null check. ClanId
 * and Track serve the same screens, for finding the player's own row and for analytics.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/clans/league/League.h"
#include "game/clans/public/IClanSystem.h"

namespace corvane::clans::league {

struct SpriteLeagueIdTable {
    unsigned leagueId = 0;
    Ref<Sprite> sprite;
    FIELDS(leagueId, sprite)
};

/// The badge of each league.
class LeaderboardIconResolver : public Asset {
    ASSET(LeaderboardIconResolver, Asset, spriteTable)

public:
    /// The first badge for a league that the table lacks.
    Ref<Sprite> GetSpriteFromLeagueId(unsigned leagueId) const {
        const auto found = std::ranges::find(spriteTable, leagueId, &SpriteLeagueIdTable::leagueId);
        if (found != spriteTable.end()) return found->sprite;
        // The first row doubles as the default, so its order in the table matters. Null comes back
        // only when the table is empty or the chosen row has no sprite.
        return spriteTable.empty() ? nullptr : spriteTable.front().sprite;
    }

    std::vector<SpriteLeagueIdTable> spriteTable;
};

struct PromotionIconTable {
    PromotionStates state = PromotionStates::SAME;
    Ref<Sprite> icon;
    FIELDS(state, icon)
};

/// The arrow of each zone.
class PromotionIconResolver : public Asset {
    ASSET(PromotionIconResolver, Asset, icons)

public:
    Ref<Sprite> GetSpriteFromState(PromotionStates state) const {
        const auto found = std::ranges::find(icons, state, &PromotionIconTable::state);
        return found == icons.end() ? nullptr : found->icon;
    }

    void Check(ContentReport& report) override {
        // Goes through the lookup itself, so it reports a zone without a row as well as a row
        // without an icon. A new zone has to be added to this list to be covered.
        for (const auto state :
             {PromotionStates::PROMOTE, PromotionStates::SAME, PromotionStates::DEMOTE})
            report.Require(GetSpriteFromState(state) != nullptr,
                           "every zone needs its icon: " + EnumName(state));
    }

    std::vector<PromotionIconTable> icons;
};

struct RewardIconTable {
    std::string name;
    Ref<Sprite> sprite;
    FIELDS(name, sprite)
};

/// The two halves of an opened chest.
struct RewardOpenIconTable {
    std::string name;
    Ref<Sprite> top;
    Ref<Sprite> bottom;
    FIELDS(name, top, bottom)
};

/// The chest of each reward's name, whole and opened; the first one for a name that it lacks.
class LeagueRewardIconResolver : public Asset {
    ASSET(LeagueRewardIconResolver, Asset, iconTable, openIconTable)

public:
    Ref<Sprite> GetSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(iconTable, reward);
        return row ? row->sprite : nullptr;
    }
    // The opened halves have a table of their own. A name found in iconTable but not in
    // openIconTable shows its own chest whole and the first row's halves once opened, so both
    // tables need the same names.
    Ref<Sprite> GetOpenTopSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(openIconTable, reward);
        return row ? row->top : nullptr;
    }
    Ref<Sprite> GetOpenBottomSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(openIconTable, reward);
        return row ? row->bottom : nullptr;
    }

    std::vector<RewardIconTable> iconTable;
    std::vector<RewardOpenIconTable> openIconTable;

private:
    // Works for both tables because each row type has a name member. The pointer leads into the
    // vector and holds only while that is unchanged; the callers read one sprite and drop it.
    template <class Row>
    static const Row* FindRow(const std::vector<Row>& rows, const std::string& reward) {
        // Has to come before the fallback below, since front() on an empty vector is undefined.
        if (rows.empty()) return nullptr;
        const auto found = std::ranges::find(rows, reward, &Row::name);
        // With rows "a" and "b", "b" gives the second row and "c" gives the first.
        return found == rows.end() ? &rows.front() : &*found;
    }
};

inline Ref<LeaderboardIconResolver> Badges() { return Resources::Only<LeaderboardIconResolver>(); }
inline Ref<PromotionIconResolver> Zones() { return Resources::Only<PromotionIconResolver>(); }
inline Ref<LeagueRewardIconResolver> Chests() {
    return Resources::Only<LeagueRewardIconResolver>();
}

inline std::string ZoneTip(PromotionStates state) {
    switch (state) {
        case PromotionStates::PROMOTE: return "@LeaderboardTooltip1";
        case PromotionStates::DEMOTE: return "@LeaderboardTooltip2";
        // SAME shares this tip with any value that has no case of its own.
        default: return "@LeaderboardTooltip3";
    }
}

/// The clan the player is in, if any.
inline std::string ClanId() {
    auto* clans = DependencyResolver::Resolve<IClanSystem>();
    // Without a clan system the id is empty, so callers need no check of their own.
    return clans ? clans->ClanId() : std::string();
}

/// A look at a part of the league, for analytics.
inline void Track(const std::string& eventType, const std::string& what) {
    // The clan's id is the fourth value, so the two between stay as empty places. It is read at
    // each call and follows a change of clan.
    Fire(analytics::CustomAWSAnalytics{eventType, {what, "", "", ClanId()}, {}});
}

}  // namespace corvane::clans::league
