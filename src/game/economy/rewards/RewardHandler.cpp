/*
 * Maps each reward type to the functions that credit and boost it, and holds the claim that the
 * current thread is crediting for. Both live in function statics, so a handler that registers
 * during static initialisation finds the map ready, whatever file comes first.
 */
#include "game/economy/public/RewardHandler.h"

#include <map>
#include <utility>

namespace corvane::economy {

namespace {

struct Destination {
    RewardHandler::Credit credit = nullptr;
    RewardHandler::Boost boost = nullptr;
};

std::string& CurrentClaim() {
    thread_local std::string claim;
    return claim;
}

std::map<RewardType, Destination>& Handlers() {
    static std::map<RewardType, Destination> handlers;
    return handlers;
}

}  // namespace

RewardHandler::RewardHandler(RewardType type, Credit credit, Boost boost) {
    // A later registration for the same type replaces the earlier one.
    Handlers()[type] = {credit, boost};
}

// Looking up an unregistered type inserts an empty Destination, whose null pointers are the
// answer.
RewardHandler::Credit RewardHandler::For(RewardType type) { return Handlers()[type].credit; }

RewardHandler::Boost RewardHandler::BoostFor(RewardType type) { return Handlers()[type].boost; }

// Scopes nest: inside "a", a scope for "b" shows "b", and its end brings "a" back.
CreditedFor::CreditedFor(std::string claim) : before(std::exchange(CurrentClaim(), claim)) {}

CreditedFor::~CreditedFor() { CurrentClaim() = std::move(before); }

const std::string& CreditedFor::Claim() { return CurrentClaim(); }

}  // namespace corvane::economy
