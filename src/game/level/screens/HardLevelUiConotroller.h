#pragma once

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace corvane::level {

struct HardLevelData {
    Ref<Image> widget;
    Ref<Sprite> hardLevelSprite;
    FIELDS(widget, hardLevelSprite)
};

/// Restyles its screen while the current level is a hard one.
class HardLevelUiConotroller : public Component {
    COMPONENT(HardLevelUiConotroller, Component, hardLevelDataList, widgetsListToEnableOnHardLevel)

public:
    void TryUpdateHardLevelUI();
    // used by the battle pass's reward line

private:
    void Awake() override;
    void OnEnable() override;
    void ShowMarks(bool isShown);

    std::vector<HardLevelData> hardLevelDataList;
    std::vector<Ref<GameObject>> widgetsListToEnableOnHardLevel;
    std::vector<Ref<Sprite>> normalSprites;
};

}  // namespace corvane::level
