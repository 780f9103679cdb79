#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// How one currency flies, and where to.
struct TrailFxSetup {
    Template<ParticleSystem> particle;
    Ref<GameObject> walletView;
    FIELDS(particle, walletView)
};

/// Sends a burst of coins from where they were received to their wallet.
class GratificationHandler : public Component {
    COMPONENT(GratificationHandler, Component, coinTrailInfo)

public:
    /// With no sprite, the coins look as they did last time.
    void RunCoinFlyby(AnyObject start, Ref<Sprite> coinSprite = {});

protected:
    /// Gets the wallet ready to receive.
    virtual void HandleWalletView(Ref<GameObject> walletView) = 0;

private:
    void Run(const TrailFxSetup& setup, AnyObject start, Ref<Sprite> sprite = {});

    TrailFxSetup coinTrailInfo;
    Ref<Sprite> lastCoin;
};

}  // namespace corvane::ui
