/*
 * Keeps booster stocks in one list per group and builds their analytics names. The table kGroups
 * ties a range of types to its list and its name prefix, and GroupOf is the one place that
 * searches it. The Try methods reach their list through that lookup, so a type outside the ranges
 * changes nothing.
 */
#include "game/persistence/records/Boosters.h"

#include <algorithm>

#include "engine/support/Format.h"
#include "engine/support/Strings.h"

namespace corvane::persistence {
namespace {

struct Group {
    BoosterTypes first;
    BoosterTypes last;
    // A pointer to member lets the constant table name a list before there is a Boosters object to
    // take it from.
    std::vector<BoosterData> Boosters::*list;
    const char* attribute;
};

using enum BoosterTypes;
constexpr Group kGroups[] = {
    {InstantCook, PriceDoubler, &Boosters::preGame, "pre_game_booster_"},
    {Chocoberry, BoomBox, &Boosters::inGame, "in_game_booster_"},
    {SecondChance, ExtraTimePremium, &Boosters::postGame, "post_game_booster_"},
    {SecondChanceAd, ExtraTimePremiumAd, &Boosters::postGameAd, "post_game_booster_ad_"},
};

const Group* GroupOf(BoosterTypes type) {
    for (const Group& group : kGroups) {
        // Both ends are included and compared by enum value: BurnProof, 8, lies between 7 and 9
        // and is a pre-game booster, while InfiniteInstantCook, 19, lies past the last range. A
        // new type has to be numbered with this in mind.
        if (type >= group.first && type <= group.last) return &group;
    }
    return nullptr;
}

std::string LowerName(BoosterTypes type) { return engine::ToLower(engine::EnumName(type)); }

}  // namespace

std::string GetBoosterTypeAttribute(BoosterTypes type) {
    const Group* group = GroupOf(type);
    return group ? group->attribute : "unknown_" + LowerName(type);
}

std::string CreateBoosterNameAttribute(BoosterTypes type) {
    const Group* group = GroupOf(type);
    return group ? group->attribute + LowerName(type) : "";
}

std::vector<BoosterData>* Boosters::TryGetList(BoosterTypes type) {
    const Group* group = GroupOf(type);
    return group ? &(this->*group->list) : nullptr;
}

BoosterData* Boosters::TryGetBoosterData(BoosterTypes type) {
    auto* list = TryGetList(type);
    if (!list) return nullptr;
    const auto found = std::ranges::find(*list, type, &BoosterData::type);
    return found == list->end() ? nullptr : &*found;
}

BoosterData* Boosters::TryAddBooster(const BoosterData& booster) {
    BoosterData* held = TryGetBoosterData(booster.type);
    // With no entry yet, the booster is stored whole. Otherwise just the two amounts are added,
    // and the held isFtueShown stays as it was.
    if (!held) return TryReplaceBoosterData(booster);
    held->count += booster.count;
    held->lent += booster.lent;
    return held;
}

BoosterData* Boosters::TryReplaceBoosterData(BoosterData booster) {
    auto* list = TryGetList(booster.type);
    if (!list) return nullptr;
    const auto old = std::ranges::find(*list, booster.type, &BoosterData::type);
    // The new entry goes to the end of the list, so the order changes, and pointers taken earlier
    // into this list may no longer hold.
    if (old != list->end()) list->erase(old);
    return &list->emplace_back(booster);
}

BoosterData* Boosters::TryDeductBooster(BoosterTypes type) {
    BoosterData* held = TryGetBoosterData(type);
    if (held && held->count > 0) --held->count;
    // Lent ones are used up first: a count of 3 with 1 lent becomes 2 with 0 lent, then 1 with 0
    // lent.
    if (held && held->lent > 0) --held->lent;
    return held;
}

std::string Boosters::GetBoosteersStringForAnalytics() const {
    std::string text;
    // The ad group is left out. Two InstantCook and one BoomBox give "InstantCook_2_BoomBox_1".
    for (const auto* list : {&preGame, &inGame, &postGame}) {
        for (const BoosterData& booster : *list) {
            if (!text.empty()) text += '_';
            text += engine::Format("{0}_{1}", engine::EnumName(booster.type), booster.count);
        }
    }
    return text;
}

}  // namespace corvane::persistence
