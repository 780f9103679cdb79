#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// An item's card in the shop: picture, name, a dot for each level, and its marks.
class UpgradeItemUi : public ui::UIWidget {
    COMPONENT(UpgradeItemUi, UIWidget, baseImg, picture, upgradeItemText, selectedFrame,
              recommendedPanel, lockedPanel, inDeliveryPanel, upgradeDotBGParent, dotTemplate)

public:
    /// Also names the card after the item: "cardBun".
    void Init(Shared<UpgradeItem> item);
    void SetUI();
    /// What a tap does.
    void Select();

    Shared<UpgradeItem> upgradeItem;
    Ref<Image> baseImg;

private:
    void OnEnable() override;
    void OnClicked() override { Select(); }
    void ShowDots();

    Ref<Image> picture;
    Ref<Text> upgradeItemText;
    Ref<GameObject> selectedFrame;
    Ref<GameObject> recommendedPanel;
    Ref<GameObject> lockedPanel;
    Ref<GameObject> inDeliveryPanel;
    Ref<GameObject> upgradeDotBGParent;
    Template<Animator> dotTemplate;
    std::vector<Ref<Animator>> dots;
};

}  // namespace corvane::upgrades
