#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::flow {

/// Makes its button stand in for the back key, where there is none.
class DebugBackButtonDispatcher : public ui::UIWidget {
    COMPONENT(DebugBackButtonDispatcher, UIWidget)

    void OnClicked() override { FindObjectOfType<BackButtonManager>()->OnBackButtonPressed(); }
};

REGISTER(DebugBackButtonDispatcher);

}  // namespace corvane::flow
