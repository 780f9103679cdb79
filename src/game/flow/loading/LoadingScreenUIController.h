#pragma once

#include "game/core/Core.h"

namespace corvane::engine {
class Slider;
class Text;
}  // namespace corvane::engine

namespace corvane::flow {

/// The loading screen: a bar that runs after the shared progress, and a tip.
class LoadingScreenUIController : public Component {
    COMPONENT(LoadingScreenUIController, Component, fillBar, txtLog, fillSpeed, loadingTipPrefix,
              loadingTipsCount, tipsTimeSpan)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetLoadingText();

    Ref<Slider> fillBar;
    Ref<Text> txtLog;
    float fillSpeed = 1;  ///< bars per second
    std::string loadingTipPrefix;
    int loadingTipsCount = 0;  ///< the tips are numbered from 1 to one less than this
    float tipsTimeSpan = 4;    ///< seconds for which a tip stays, even across loading screens
};

}  // namespace corvane::flow
