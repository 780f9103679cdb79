#include "game/economy/rewards/RewardHandler.h"

#include <map>

namespace corvane::economy {

namespace {

std::map<RewardType, RewardHandler::Credit>& Handlers() {
    static std::map<RewardType, RewardHandler::Credit> handlers;
    return handlers;
}

}  // namespace

RewardHandler::RewardHandler(RewardType type, Credit credit) { Handlers()[type] = credit; }

RewardHandler::Credit RewardHandler::For(RewardType type) { return Handlers()[type]; }

}  // namespace corvane::economy
