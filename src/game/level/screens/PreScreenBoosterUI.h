#pragma once

#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"

namespace corvane::engine {
class Image;
class Text;
}  // namespace corvane::engine

namespace corvane::level {

class SuperfanPreboosterUI;

/// Before a level: its goals, the boosters to bring, and the button that starts it.
class PreScreenBoosterUI : public ui::UI {
    COMPONENT(PreScreenBoosterUI, UI, title, restaurantIcon, btnStart, btnUpgrade, upgradeMartEvent,
              ftueAnalyticsData, superfanPreboosterUI)

public:
private:
    void OnInitialize() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

    Ref<Text> title;
    Ref<Image> restaurantIcon;
    Ref<ui::UIWidget> btnStart;
    Ref<ui::UIWidget> btnUpgrade;
    flow::EventName upgradeMartEvent;
    Ref<analytics::FTUEAnalyticsData> ftueAnalyticsData;
    Ref<SuperfanPreboosterUI> superfanPreboosterUI;
};

}  // namespace corvane::level
