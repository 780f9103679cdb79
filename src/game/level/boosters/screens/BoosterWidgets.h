#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

/// A booster's button: it shows a padlock, the stock, or a plus that leads to the store.
class BoosterWidget : public ui::UIWidget {
    FIELDS_WITH_BASE(UIWidget, boosterType, whenLocked, whenUnlocked, lockText, countBadge,
                     countText, storeBadge)

public:
    BoosterTypes BoosterType() const { return boosterType; }
    bool IsLocked() const;

protected:
    void OnEnable() override;
    /// Shows how things stand; it runs whenever a booster or its stock changes.
    virtual void SetUI() = 0;
    /// A tap while there is one in stock.
    virtual void Use() = 0;
    void ShowStock(bool isInUse);

private:
    void OnClicked() final;

    BoosterTypes boosterType = BoosterTypes::None;
    Ref<GameObject> whenLocked;
    Ref<GameObject> whenUnlocked;
    Ref<Text> lockText;
    Ref<GameObject> countBadge;
    Ref<Text> countText;
    Ref<GameObject> storeBadge;
};

/// Switches a booster on for the coming play, or off again while it has not yet been spent.
class BoosterToggleUIWidget : public BoosterWidget {
    COMPONENT(BoosterToggleUIWidget, BoosterWidget, imgBg, onMark, recommendationWidget)

    void SetUI() override;
    void Use() override;

    Ref<GameObject> imgBg;  ///< shown while it is on, like `onMark`
    Ref<GameObject> onMark;
    Ref<GameObject> recommendationWidget;
};

/// Fires a booster from the HUD, if somebody is waiting at the counter.
class BoosterUIWidget : public BoosterWidget {
    COMPONENT(BoosterUIWidget, BoosterWidget, boostersToConsiderList, whenBlocked, whenRunning)

    void SetUI() override;
    void Use() override;

    std::vector<BoosterTypes> boostersToConsiderList;  ///< it waits while any of these runs
    Ref<GameObject> whenBlocked;
    Ref<GameObject> whenRunning;
};

/// The pre-game booster that suits the current level best.
BoosterTypes RecommendedBooster();

}  // namespace corvane::level
