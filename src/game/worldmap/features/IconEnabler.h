#pragma once

#include "game/worldmap/public/IconEnableConditionResolver.h"

namespace corvane::worldmap {

/// Hides its object, when it wakes, unless its resolver wants the icon.
class IconEnabler : public Component {
    COMPONENT(IconEnabler, Component, iconConditionResolver)

    void Awake() override { SetActive(iconConditionResolver->EnableIcon()); }

    Ref<IconEnableConditionResolver> iconConditionResolver;
};

}  // namespace corvane::worldmap
