/*
 * Leads to the neighbouring world when one of a card's two arrows is tapped. Show must come before
 * a tap, as it stores the world from which the step is counted. StepTo then changes the world at
 * once, has it downloaded first, or answers with a shake or a popup.
 */
#include "game/worldmap/cards/WorldChangeButtonView.h"

#include "engine/animation/Tween.h"
#include "game/analytics/public/Analytics.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/worldmap/downloads/WorldDownloader.h"

namespace corvane::worldmap {

REGISTER(WorldChangeButtonView);

void WorldChangeButtonView::Awake() { ui::HearTaps(*this, {this, &WorldChangeButtonView::OnTap}); }

void WorldChangeButtonView::OnTap(Ref<ui::UIWidget> widget) {
    if (widget->Is(btnPreviousWorld)) StepTo(world - 1, btnPreviousWorld);
    if (widget->Is(btnNextWorld)) StepTo(world + 1, btnNextWorld);
}

void WorldChangeButtonView::Show(unsigned shownWorld, bool hasPrevious, bool hasNext) {
    world = shownWorld;
    Fade(btnPreviousWorld, hasPrevious);
    Fade(btnNextWorld, hasNext);
}

void WorldChangeButtonView::Fade(Ref<Button> arrow, bool isShown) const {
    // An earlier fade would otherwise go on pulling at the same arrow.
    Tween::KillAll(arrow);
    // An arrow must be active from the start to be seen fading in, but is turned off only once it
    // has faded out.
    if (isShown) arrow->SetActive(true);
    Tween::Fade(arrow, isShown ? 1 : 0, fadeDuration).OnComplete({arrow, [arrow, isShown] {
                                                                      arrow->SetActive(isShown);
                                                                  }});
}

void WorldChangeButtonView::StepTo(unsigned target, Ref<Button> arrow) const {
    using analytics::ToWorldId;
    const Place current = Place::Current();
    analytics::SendCloudEvent(
        "ui_button_click",
        {ToString(ToWorldId(current.world)), ToString(ToWorldId(target)), "", "", ""},
        {analytics::ToRestaurantId(current.world, current.position), 0, 0, 0, 0});

    // Kept as an action so that it can run at once or be handed to the downloader.
    const Action<> change = [target] { TryChangeWorldSignal::Get()->Invoke({target}); };
    // A world the player may not see is refused before a download is considered. Without a
    // connection in world 2, a missing world 3 opens the new content popup, and a missing world 1
    // asks for the no-internet one.
    if (!CanSeeWorld(target)) {
        Tween::Shake(arrow);
    } else if (!WorldDownloader::IsDownloadNeeded(target)) {
        change();
    } else if (NetworkUtility::HasInternetConnectivity()) {
        FindObjectOfType<WorldDownloader>()->ForceDownloadRestaurant(target, change);
    } else if (target > world) {
        Fire<core::OpenNewContentPopup>();
    } else {
        Fire<core::CheckAndShowNoInternetPopup>();
    }
}

}  // namespace corvane::worldmap
