#pragma once

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::debug {

class ContentUnlockFTUEData;

/// Moves a test account to any restaurant: everything before it is completed, and it becomes the
/// current and newest restaurant, at its first level. The features that this opens skip their
/// first-time sequences, and the game quits so that every system reads the new progress.
class RestaurantUnlockDebug : public Component {
    COMPONENT(RestaurantUnlockDebug, Component, restaurantLabel, btnRestaurantPrev,
              btnRestaurantNext, setButton, contentUnlockFTUEData)

public:
    /// The restaurants that can be chosen: every one of the worlds on show, in order of play.
    static std::vector<worldmap::Place> Choices();
    /// The jump itself, with no quit.
    static void Jump(const worldmap::Place& target, const ContentUnlockFTUEData& unlocks);

private:
    void Awake() override;
    void OnTap(Ref<ui::UIWidget> widget);
    void ShowChoice();

    Ref<Text> restaurantLabel;
    Ref<ui::UIWidget> btnRestaurantPrev;
    Ref<ui::UIWidget> btnRestaurantNext;
    Ref<ui::UIWidget> setButton;
    Ref<ContentUnlockFTUEData> contentUnlockFTUEData;

    std::vector<worldmap::Place> choices;
    int chosen = 0;
};

}  // namespace corvane::debug
