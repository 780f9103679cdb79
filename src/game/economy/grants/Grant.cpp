#include "game/economy/public/Grant.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::economy {

namespace {

struct Made {
    std::string name;
    int count = 0;
};

std::vector<Made>& Ledger() {
    static std::vector<Made> made;
    return made;
}

void Count(std::string_view name) {
    auto& ledger = Ledger();
    for (Made& entry : ledger) {
        if (entry.name == name) return void(++entry.count);
    }
    ledger.push_back({std::string(name), 1});
}

}  // namespace

GrantResult Run(const Grant& grant) {
    if (grant.Query && !grant.Query()) return GrantResult::Refused;
    {
        const persistence::Transaction step;
        if (!grant.price.currencies.empty() && !Spend(grant.price)) return GrantResult::Short;
        if (grant.Execute) grant.Execute();
        if (grant.Tell) grant.Tell();
    }
    // Inside another grant this one reaches the disk only with the outermost, and not at all if
    // that fails: until it is on the disk nothing shows it.
    persistence::OnceSaved(
        [name = std::string(grant.name), report = grant.Report] {
            Count(name);
            Log::Debug("Grant", name);
            if (report) report();
        },
        grant.Refused);
    return GrantResult::Done;
}

int GrantsMade(std::string_view name) {
    for (const Made& entry : Ledger()) {
        if (entry.name == name) return entry.count;
    }
    return 0;
}

}  // namespace corvane::economy
