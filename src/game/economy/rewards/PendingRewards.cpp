/*
 * Keeps the owed rewards as an ordered list in a saved record, where the same id may stand several
 * times and each entry counts as one debt. Pending() hands out the list itself, so a method that
 * changes it does so in place and then calls Save. Questions about what is owed are answered by
 * subtracting lists of ids. ReportOf and Remove both take the first match, so a caller that needs
 * the report reads it before removing.
 */
#include "game/economy/rewards/PendingRewards.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "engine/support/Strings.h"
#include "game/economy/rewards/RewardAnalytics.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"

namespace corvane::economy {

namespace {

using Ids = std::vector<std::string>;
using Claims = std::vector<PendingClaim>;

constexpr char kRemainingRewardsKey[] = "RemainingRewards";
constexpr char kSeparator = '$';

// Among the records, so that a claim or a grant and its change here are saved as one.
const persistence::Record<Claims> pendingRecord{kRemainingRewardsKey};
// Claims paid and still to be told, as an earlier version kept them with the grant that paid them.
const persistence::Record<Claims> paidRecord{"PaidRewardsToTell"};

/// Earlier versions kept the list among the preferences, with ids alone.
Claims& Pending() {
    using engine::Preferences;
    if (Preferences::HasKey(kRemainingRewardsKey)) {
        // A record that already exists wins: the old ids are then not read again, as claims paid
        // since would come back. The key is deleted only after Set, so the ids are in the record
        // before their other copy goes.
        if (!pendingRecord.Exists()) {
            Claims claims;
            for (std::string& id :
                 engine::Split(Preferences::GetString(kRemainingRewardsKey), kSeparator, true))
                claims.push_back({.id = std::move(id)});
            pendingRecord.Set(claims);
        }
        Preferences::DeleteKey(kRemainingRewardsKey);
    }
    return *pendingRecord;
}

Ids IdsOf(const Claims& claims) {
    Ids ids;
    for (const PendingClaim& claim : claims) ids.push_back(claim.id);
    return ids;
}

// Subtracts entry by entry, not by value: {a, a, b} without {a} leaves {a, b}. Ids that are not
// there are ignored, and the order of the rest is kept.
Ids Without(Ids ids, const Ids& removed) {
    for (const std::string& id : removed) {
        if (const auto found = std::ranges::find(ids, id); found != ids.end()) ids.erase(found);
    }
    return ids;
}

}  // namespace

PendingClaim PendingClaim::FromJson(const engine::Json& json) {
    // A bare string is an entry without a report, the form ToJson writes for one, so old entries
    // survive a load and save unchanged.
    if (!json.IsObject()) return {.id = json.AsString()};
    return {.id = json["id"].AsString(),
            .report = ClaimReport{json["source"].AsString(), json["mode"].AsString(),
                                  json["claim"].AsString()}};
}

engine::Json PendingClaim::ToJson() const {
    if (!report) return engine::Json(id);
    engine::Json json =
        engine::Json::Object({{"id", id}, {"source", report->source}, {"mode", report->mode}});
    if (!report->claim.empty()) json["claim"] = report->claim;
    return json;
}

Ids PendingRewards::All() { return IdsOf(Pending()); }

void PendingRewards::Add(const Ids& ids, const ClaimReport& report) {
    if (ids.empty()) return;
    Claims& pending = Pending();
    for (const std::string& id : ids) pending.push_back({.id = id, .report = report});
    pendingRecord.Save();
}

void PendingRewards::Ensure(const Ids& ids, const ClaimReport& report) {
    // With {a} pending, ensuring {a, a, b} adds {a, b}; a repeated call then adds nothing.
    Add(Without(ids, All()), report);
}

Ids PendingRewards::Beyond(const Ids& ids) { return Without(All(), ids); }

std::optional<ClaimReport> PendingRewards::ReportOf(const std::string& id) {
    const Claims& pending = Pending();
    const auto found = std::ranges::find(pending, id, &PendingClaim::id);
    return found == pending.end() ? std::nullopt : found->report;
}

void PendingRewards::Tell(const std::string& id, const ClaimReport& report) {
    ReportGrant(id, report.source, report.mode);
}

void PendingRewards::TellPaid() {
    while (!paidRecord->empty()) {
        // A copy, since the erase below destroys the entry while its id and report are still
        // needed. An entry without a report leaves the list untold.
        const PendingClaim claim = paidRecord->front();
        // Off the list in the step that tells it: told once, whenever a kill comes.
        const persistence::Transaction step;
        paidRecord->erase(paidRecord->begin());
        paidRecord.Save();
        if (claim.report) ReportGrant(claim.id, claim.report->source, claim.report->mode);
    }
}

void PendingRewards::Remove(const std::string& id) {
    Claims& pending = Pending();
    const auto found = std::ranges::find(pending, id, &PendingClaim::id);
    if (found == pending.end()) return;
    pending.erase(found);
    pendingRecord.Save();
}

}  // namespace corvane::economy
