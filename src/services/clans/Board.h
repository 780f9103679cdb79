#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/clans/ClanWorld.h"

// The clans' boards: entries that lapse at their expiry, requests that members help, and the
// clan's simulated cooks, who post and help on the world's clock. Every change is part of the
// call that makes it, so a refusal anywhere changes nothing.

namespace corvane::services::clans::board {

enum class EntryType { None = 0, Message = 1, Request = 2, Rewards = 3, Information = 4 };
enum class RequestType { None = 0, Life = 1, Assistant = 2 };

/// A live entry of `clanId`'s board; none for one that lapsed, was replaced or is elsewhere.
std::optional<Json> FindEntry(World& world, const std::string& clanId, const std::string& id);
/// The live requests of a player, of one type, newest last.
std::vector<Json> RequestsOf(World& world, const std::string& player, RequestType type);
/// Puts a new request of `player` on their clan's board; their older requests leave it.
Json PostRequest(World& world, const std::string& player, RequestType type, int maxHelp);
/// `helper` helps a live request of their clan: refused for the request's own author, for a
/// second help of one helper and for one past `MaxHelp`. The help's hooks run first. Answers the
/// request as it now stands.
Json AddHelp(World& world, const std::string& entryId, const std::string& helper,
             const Json& inputs);
/// The same for a helper who is no member, such as the services' superfan bots, on `clanId`'s
/// board.
Json AddHelpInClan(World& world, const std::string& clanId, const std::string& entryId,
                   const std::string& helper, const Json& inputs);

/// Runs within every help of one request type, before the help is kept: a gift for the
/// requester, a quota for the helper. A `Fault` it throws refuses the help. As a static:
///     const board::HelpHook gifts(board::RequestType::Assistant, [](World& world,
///         const Json& request, const std::string& helper, const Json& inputs) { ... });
struct HelpHook {
    using Run = std::function<void(World& world, const Json& request, const std::string& helper,
                                   const Json& inputs)>;
    HelpHook(RequestType type, Run run);
};

}  // namespace corvane::services::clans::board
