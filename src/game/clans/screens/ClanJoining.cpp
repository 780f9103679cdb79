/*
 * Sends the calls to join or apply to a clan and reports to analytics what came of them. The
 * answer to a join is handled in a fixed order: it is judged, reported, settled if it was lost,
 * recorded if it succeeded, and only then handed to the caller. The reports read the player's clan
 * from ClanSystem, so the place of each one relative to OnJoined decides which clan it names.
 */
#include "game/clans/screens/ClanJoining.h"

#include <optional>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::clans {

void ReportSwitchConfirmed(const Clan& clan) {
    // Read at the time of the call, so this has to run before the join is recorded; afterwards the
    // origin would be the new clan.
    const std::string own = ClanSystem::Me().ClanId();
    Fire(analytics::ButtonClickValues{{"clan_switch"}, {}});
    analytics::ZAVEventsManager::TrackEvent("clan_click", {{"clan_id", own}});
    analytics::ZAVEventsManager::TrackEvent(
        "clan_switch", {{"clan_id_origin", own},
                        {"clan_id_destination", clan.Id},
                        {"level_id", int(analytics::Whereabouts::Current().level)},
                        {"restaurant_id", int(analytics::Whereabouts::Current().RestaurantId())}});
}

void SendJoin(const std::string& clanId, JoinFrom from,
              engine::Action<const ClanAnswer&, bool> done) {
    const Json payload =
        Json::Object({{"clanId", clanId}, {"scoreIdForMinScoreCheck", "Subscribers"}});
    // Noted before the call goes out, so the note is already there whenever an answer arrives.
    ClanSystem::Me().NoteJoinAsked();
    ClanSystem::Send(
        ClanApiEvents::Me()->switchOrJoin, payload, [from, done](const ClanAnswer& answer) {
            auto& system = ClanSystem::Me();
            // The data is parsed only for a successful answer. A failed call and data that does
            // not parse both leave group empty, and the next line counts them, like an empty
            // groupId, as not joined.
            const auto group =
                answer.ok ? TryFromJsonText<GroupInfo>(answer.data.Dump()) : std::nullopt;
            const bool joined = group && !group->groupId.empty();
            // The answer is reported before the record changes: it names the clan being left.
            Fire(JoinClanSignal{"join_clan", joined ? "success" : "failure",
                                joined ? std::string() : answer.error});
            if (from == JoinFrom::Card) {
                analytics::ZAVEventsManager::TrackEvent(
                    "clan_request", {{"clan_id", system.ClanId()},
                                     {"request_result", joined ? "success" : "failure"}});
            } else {
                analytics::ZAVEventsManager::TrackEvent("clan_join",
                                                        {{"clan_id", system.ClanId()}});
            }
            // Only an answer that was lost without a fault code leaves the outcome open. A call
            // that came back with a fault code is a plain failure and is left to done.
            if (!joined && answer.isLost && answer.faultCode == 0) {
                // The services may have done it: they say now, or at the next login or return
                // of the network, and the game takes it as it would the answer.
                ui::ShowMessage({.title = "ClanAwaitedTitle", .message = "ClanJoinAwaited"});
                system.SettleAwaitedJoin();
            }
            if (joined) {
                // From here on ClanId() is read for the new clan, which is why this "clan_join"
                // event comes after the record has changed.
                system.OnJoined(group->groupId);
                Fire(analytics::ButtonClickValues{{"join_clan", "success"}, {}});
                analytics::ZAVEventsManager::TrackEvent("clan_join",
                                                        {{"clan_id", system.ClanId()}});
            }
            // Runs for every outcome, a lost answer included, and comes last so that the caller
            // finds the record already updated after a join.
            done(answer, joined);
        });
}

void SendApply(const std::string& clanId, ClanAnswerAction done) {
    ClanSystem::Send(ClanApiEvents::Me()->apply, Json::Object({{"clanId", clanId}}),
                     [done](const ClanAnswer& answer) {
                         // Only an accepted application is reported, and as pending, since the
                         // player is not a member yet. The caller gets the answer either way.
                         if (answer.ok)
                             Fire(analytics::ButtonClickValues{{"join_clan", "pending"}, {}});
                         done(answer);
                     });
}

}  // namespace corvane::clans
