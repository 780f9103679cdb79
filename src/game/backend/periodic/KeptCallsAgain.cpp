// The calls that changed something on the services and whose answers never came go again, each
// under the id it first went under, once the player is logged in and whenever the network is back.

#include "game/backend/public/BackendSignals.h"
#include "game/core/Core.h"
#include "game/core/network/NetworkSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {
namespace {

class KeptCallsAgain final : public engine::Tracked {
public:
    KeptCallsAgain() {
        SignalManager::Subscribe<LoginSuccess>(this, [] { platform::Cloud::SendKeptAgain(); });
        SignalManager::Subscribe<core::NetworkStateChanged>(
            this, [](const core::NetworkStateChanged& changed) {
                if (changed.hasInternetConnectivity) platform::Cloud::SendKeptAgain();
            });
    }
};

const persistence::GameModule module({.name = "KeptCalls",
                                      .forceResolve = [] { static const KeptCallsAgain again; }});

}  // namespace
}  // namespace corvane::backend
