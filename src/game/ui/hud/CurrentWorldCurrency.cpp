/*
 * Puts a world's coin sprite on its object. An icon takes it at enable and again at each
 * restaurant switch signal, while a particle effect takes it at enable only.
 */
#include "game/ui/hud/CurrentWorldCurrency.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::ui {

REGISTER(CurrentWorldCurrencyIcon);
REGISTER(CurrentWorldCurrencyTrail);

namespace {
constexpr unsigned kCurrentWorld = 0;
}

void CurrentWorldCurrencyIcon::OnEnable() {
    Show(kCurrentWorld);
    Subscribe(worldmap::WorldRestaurantSwitchSignal::Get(),
              [this](worldmap::WorldRestaurantChangeData change) { Show(change.currentWorldId); });
}

void CurrentWorldCurrencyIcon::Show(unsigned worldId) {
    const Ref<Sprite> coin = economy::WorldCurrencyIcons::Of(worldId).sprite;
    // A sprite renderer is preferred to an image; with neither, nothing changes.
    if (const auto renderer = GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(coin);
    } else if (const auto image = GetComponent<Image>()) {
        image->SetSprite(coin);
    }
}

void CurrentWorldCurrencyTrail::OnEnable() {
    // Unlike the icon, which tests for what it draws on, this needs a `ParticleSystem` on its
    // object.
    GetComponent<ParticleSystem>()->SetSprite(
        economy::WorldCurrencyIcons::Of(kCurrentWorld).sprite);
}

}  // namespace corvane::ui
