#include <stdexcept>

#include "engine/Engine.h"
#include "platform/config/RemoteConfig.h"

namespace corvane::persistence {

/// For developers, and in no scene: throws every so often, to exercise crash reporting.
class CrashlyticsTester : public Component {
    COMPONENT(CrashlyticsTester, Component)

    static constexpr int kFramesBetweenExceptions = 60;

    void Start() override {
        platform::RemoteConfig::CheckDependencies(
            {this, [this](bool isUp) { isConnected = isUp; }});
    }

    void Update() override {
        if (isConnected && ++frames % kFramesBetweenExceptions == 0) {
            throw std::runtime_error("test exception please ignore");
        }
    }

    bool isConnected = false;
    int frames = 0;
};
REGISTER(CrashlyticsTester);

}  // namespace corvane::persistence
