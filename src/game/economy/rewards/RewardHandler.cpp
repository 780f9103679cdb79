#include "game/economy/public/RewardHandler.h"

#include <map>

namespace corvane::economy {

namespace {

struct Destination {
    RewardHandler::Credit credit = nullptr;
    RewardHandler::Boost boost = nullptr;
};

std::map<RewardType, Destination>& Handlers() {
    static std::map<RewardType, Destination> handlers;
    return handlers;
}

}  // namespace

RewardHandler::RewardHandler(RewardType type, Credit credit, Boost boost) {
    Handlers()[type] = {credit, boost};
}

RewardHandler::Credit RewardHandler::For(RewardType type) { return Handlers()[type].credit; }

RewardHandler::Boost RewardHandler::BoostFor(RewardType type) { return Handlers()[type].boost; }

}  // namespace corvane::economy
