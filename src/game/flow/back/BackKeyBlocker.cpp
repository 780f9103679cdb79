#include "game/core/states/BackButtonManager.h"

namespace corvane::flow {

/// Swallows the back key while it is shown: for a cover that the player cannot close.
class BackKeyBlocker : public Component {
    COMPONENT(BackKeyBlocker, Component)

    void OnEnable() override {
        BackButtonManager::AddSelfBackButtonHandler(
            this, [] { return true; }, BackLayer::Overlay);
    }
};

REGISTER(BackKeyBlocker);

}  // namespace corvane::flow
