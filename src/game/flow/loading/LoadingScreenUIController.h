#pragma once

#include "game/core/Core.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"

namespace corvane::engine {
class Text;
}  // namespace corvane::engine

namespace corvane::flow {

/// The loading screen: it blocks interaction and shows a tip.
class LoadingScreenUIController : public Component {
    COMPONENT(LoadingScreenUIController, Component, txtLog, loadingTipPrefix, loadingTipsCount,
              tipsTimeSpan)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLoadingText();

    Ref<Text> txtLog;
    std::string loadingTipPrefix;
    int loadingTipsCount = 0;  ///< the tips are numbered from 1 to one less than this
    float tipsTimeSpan = 4;    ///< seconds for which a tip stays, even across loading screens
    ui::TapBlock hold;
};

}  // namespace corvane::flow
