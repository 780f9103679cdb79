#include "game/economy/rewards/PendingRewards.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "engine/support/Strings.h"

namespace corvane::economy {

namespace {

using Ids = std::vector<std::string>;

constexpr char kRemainingRewardsKey[] = "RemainingRewards";
constexpr char kSeparator = '$';

void Store(const Ids& ids) {
    if (ids.empty()) return engine::Preferences::DeleteKey(kRemainingRewardsKey);
    engine::Preferences::SetString(kRemainingRewardsKey, engine::Join(ids, {&kSeparator, 1}));
}

Ids Without(Ids ids, const Ids& removed) {
    for (const std::string& id : removed) {
        if (const auto found = std::ranges::find(ids, id); found != ids.end()) ids.erase(found);
    }
    return ids;
}

}  // namespace

Ids PendingRewards::All() {
    return engine::Split(engine::Preferences::GetString(kRemainingRewardsKey), kSeparator, true);
}

void PendingRewards::Add(const Ids& ids) {
    if (ids.empty()) return;
    Ids pending = All();
    pending.insert(pending.end(), ids.begin(), ids.end());
    Store(pending);
}

void PendingRewards::Ensure(const Ids& ids) { Add(Without(ids, All())); }

Ids PendingRewards::Beyond(const Ids& ids) { return Without(All(), ids); }

void PendingRewards::Remove(const std::string& id) { Store(Beyond({id})); }

}  // namespace corvane::economy
