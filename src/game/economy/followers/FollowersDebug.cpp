// What the developer panel may do to the followers: add some, with the milestones they reach.

#include "game/core/debug/DebugPanel.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/public/SubscriberSignals.h"

namespace corvane::economy {
namespace {

bool AddSubscribers(const debug::CheatInput& input) {
    SubscriberDataManager::Me().AddSubs(static_cast<unsigned>(input.whole));
    Fire(UpdateSubscriberHUDUI{});
    Log::Info("Subscribers", Format("Milestone set to level {0} using debug tool",
                                    subscribersRecord->milestoneLevel));
    return false;
}

const debug::DebugCheat followers({.label = "Followers", .order = 70, .run = AddSubscribers});

}  // namespace
}  // namespace corvane::economy
