#pragma once

#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/worldmap/cards/WorldRestaurantController.h"
#include "game/worldmap/downloads/WorldDownloader.h"
#include "game/worldmap/milestones/WorldMiniMilestoneController.h"

namespace corvane::worldmap {

/// The player's home between levels: one world at a time, as a carousel of restaurant cards over
/// the selected restaurant's backdrop.
class WorldMapController : public Component {
    COMPONENT(WorldMapController, Component, restaurantBg, curtain, sceneryParent, worldMapData,
              restaurantScrollSnap, restaurantButton, miniMilestoneController, playButtonPos,
              worldDownloader, secondsToCover, secondsCovered)

public:
    /// Shows a world at its first restaurant if the player may see it, downloading it if need be.
    void ChangeWorld(const WorldChangeData& request);
    void OnTrailReached() { miniMilestoneController->Show(shown); }

    /// The selected card's restaurant, which is the current one unless it is locked.
    Place Shown() const { return shown; }
    Ref<GameObject> PlayButtonObject() const;

private:
    void OnEnable() override;
    void Start() override;

    Place ChooseFirstPlace();
    void GoTo(Place place);
    Routine ShowWorld(Place place);
    bool BuildWorld(Place place);

    Ref<WorldRestaurantController> CardAt(unsigned position) const;
    void OnRestaurantScrolledTo(Ref<Transform> item, int index);
    void OnRestaurantSelect();
    void ShowRestaurant(unsigned position);
    void RefreshCards();
    void ShowPlayArea();

    void OnMilestoneComplete(const MilestoneData& milestone);
    Routine Reveal(Ref<WorldRestaurantController> card);

    Ref<Image> restaurantBg;
    Ref<Image> curtain;
    Ref<GameObject> sceneryParent;
    Ref<WorldMapDataSO> worldMapData;
    Ref<ui::ScrollSnap> restaurantScrollSnap;
    Template<WorldRestaurantController> restaurantButton;
    Ref<WorldMiniMilestoneController> miniMilestoneController;
    Ref<GameObject> playButtonPos;
    Ref<WorldDownloader> worldDownloader;
    float secondsToCover = 0.4f;
    float secondsCovered = 0.3f;

    std::vector<Ref<WorldRestaurantController>> cards;
    Place shown;
    /// The world whose first restaurant is to be revealed when it is next shown.
    unsigned unlockingWorld = 0;
    RoutineHandle loading;
    RoutineHandle revealing;
    /// The map's taps wait while a restaurant is revealed, until its card has opened.
    ui::TapBlock revealHold;
};

}  // namespace corvane::worldmap
