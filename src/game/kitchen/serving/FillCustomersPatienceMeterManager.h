#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// Gives everyone at the counter their whole patience back when a level is continued.
class FillCustomersPatienceMeterManager : public Component {
    COMPONENT(FillCustomersPatienceMeterManager, Component)
    void OnEnable() override;
    void OnFillCustomersPatienceMeter();
};

}  // namespace corvane::kitchen
