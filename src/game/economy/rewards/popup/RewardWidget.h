#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

/// One reward as a picture with its amount, on any screen.
class RewardWidget : public Component {
    COMPONENT(RewardWidget, Component, icon, label)

public:
    void Set(const Reward& reward);
    void ShowQuantity(bool show) { label->SetActive(show); }

private:
    Ref<Image> icon;
    Ref<Text> label;
};

}  // namespace corvane::economy
