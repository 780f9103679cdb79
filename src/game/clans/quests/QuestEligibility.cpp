/*
 * Keeps a list of the checker types that exist, filled by their constructors and emptied by their
 * destructors, and makes a checker from the first type whose name matches.
 */
#include "game/clans/public/QuestEligibility.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvane::clans {

namespace {

// A static inside the function exists by the first registration, whatever order static objects are
// built in, and outlives the static types in it.
std::vector<const FeatureQuestEligibleCheckerType*>& Types() {
    static std::vector<const FeatureQuestEligibleCheckerType*> types;
    return types;
}

}  // namespace

FeatureQuestEligibleCheckerType::FeatureQuestEligibleCheckerType(const char* name, Make make)
    : name(name), make(make) {
    Types().push_back(this);
}

FeatureQuestEligibleCheckerType::~FeatureQuestEligibleCheckerType() { std::erase(Types(), this); }

std::unique_ptr<IFeatureQuestEligibleChecker> FeatureQuestEligibleCheckerType::Create(
    const std::string& name) {
    const auto found =
        std::ranges::find_if(Types(), [&](const auto* type) { return name == type->name; });
    return found == Types().end() ? nullptr : (*found)->make();
}

}  // namespace corvane::clans
