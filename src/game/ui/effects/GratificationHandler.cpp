/*
 * Launches a burst from a start object to the wallet, which is readied first; the burst is a new
 * instance that is destroyed when it stops.
 */
#include "game/ui/effects/GratificationHandler.h"

namespace corvane::ui {

REGISTER(GratificationHandler);

void GratificationHandler::RunCoinFlyby(AnyObject start, Ref<Sprite> coinSprite) {
    // Until a first sprite is given, the burst keeps its own look.
    if (coinSprite) lastCoin = coinSprite;
    Run(coinTrailInfo, start, lastCoin);
}

void GratificationHandler::Run(const TrailFxSetup& setup, AnyObject start, Ref<Sprite> sprite) {
    HandleWalletView(setup.walletView);
    const Ref<ParticleSystem> burst = setup.particle.Instantiate(this);
    burst->GetTransform()->SetWorldPosition(start.Get()->GetTransform()->WorldPosition());
    if (sprite) burst->SetSprite(sprite);
    burst->stopAction = StopAction::Destroy;
    burst->SetActive(true);
    burst->FlyTo(setup.walletView);
}

}  // namespace corvane::ui
