#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/ui/ParticleFader.h"
#include "game/core/ui/ScrollSnap.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/worldmap/WorldMapData.h"
#include "game/worldmap/cards/RestaurantDownloadView.h"
#include "game/worldmap/cards/WorldChangeButtonView.h"

namespace corvane::worldmap {

/// One card of the map's carousel: a restaurant to select, to unlock and to tap into a level.
class WorldRestaurantController : public Component, public ui::IScrollSnapItem {
    COMPONENT(WorldRestaurantController, Component, restaurantUnlockTooltipKey, nameText, icon,
              building, restaurantBtn, restaurantTooltipWidget, animator, pressAnimator,
              particleFader, downloadView, worldChangeButton, unlockTimeLimit)

public:
    void SetRestaurantData(const RestaurantDetails& details, Place restaurant);
    Place GetPlace() const { return place; }
    const RestaurantDetails& Details() const { return restaurantDetails; }

    /// Makes this the current restaurant, unless it is locked or being unlocked.
    bool CanSwitchToRestaurant();
    /// Takes its resting look.
    void PlayAnimationTrigger(Place selected);
    /// Shows the arrows to the neighbouring worlds that this card borders on, or hides them.
    void SetWorldChangeButton(bool isShown);

    /// Keeps it looking locked until `UnlockRestaurant` has run.
    void UnlockingRestaurant() { isUnlocking = true; }
    bool IsUnlocking() const { return isUnlocking; }
    /// Ends once, with the animation or at the time limit, by making this restaurant current.
    /// `opened` is told as the animation ends, before the download is offered.
    Routine UnlockRestaurant(Action<> opened);

    void OnSelect() override;
    void OnDeselect() override;
    void Check(ContentReport& report) override;

    /// A tap while another card is at the centre.
    Event<> tappedAside;

private:
    void OnEnable() override;
    void ShowName();
    void OnTap(Ref<ui::UIWidget> widget);
    void OnRestaurantButtonClicked();
    void ShowTooltip();
    Routine OpenPreLevelBoosterScreen();
    Routine AnnounceDownload();

    std::string restaurantUnlockTooltipKey = "UnlockLevelTooltip";
    Ref<Text> nameText;
    Ref<Image> icon;
    Ref<Image> building;
    Ref<Button> restaurantBtn;
    Ref<ui::UIWidget> restaurantTooltipWidget;
    Ref<Animator> animator;
    Ref<Animator> pressAnimator;
    Ref<ui::ParticleFader> particleFader;
    Ref<RestaurantDownloadView> downloadView;
    Ref<WorldChangeButtonView> worldChangeButton;
    float unlockTimeLimit = 5;

    RestaurantDetails restaurantDetails;
    Place place;
    bool isUnlocking = false;
    bool isSelected = false;
    bool isDownloadPopupOpen = false;
};

}  // namespace corvane::worldmap
