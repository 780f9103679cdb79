#include "game/economy/rewards/PendingRewards.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "engine/support/Strings.h"
#include "game/persistence/Record.h"

namespace corvane::economy {

namespace {

using Ids = std::vector<std::string>;

constexpr char kRemainingRewardsKey[] = "RemainingRewards";
constexpr char kSeparator = '$';

// Among the records, so that a claim or a grant and its change here are saved as one.
const persistence::Record<Ids> pendingRecord{kRemainingRewardsKey};

/// Earlier versions kept the list among the preferences.
Ids& Pending() {
    using engine::Preferences;
    if (Preferences::HasKey(kRemainingRewardsKey)) {
        if (!pendingRecord.Exists()) {
            pendingRecord.Set(
                engine::Split(Preferences::GetString(kRemainingRewardsKey), kSeparator, true));
        }
        Preferences::DeleteKey(kRemainingRewardsKey);
    }
    return *pendingRecord;
}

void Store(const Ids& ids) {
    Pending() = ids;
    pendingRecord.Save();
}

Ids Without(Ids ids, const Ids& removed) {
    for (const std::string& id : removed) {
        if (const auto found = std::ranges::find(ids, id); found != ids.end()) ids.erase(found);
    }
    return ids;
}

}  // namespace

Ids PendingRewards::All() { return Pending(); }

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
