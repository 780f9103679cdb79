#pragma once

#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

/// The win screen, as what it shows lets others add to it: found with
/// `GetComponentInParent<IWinScreen>()`.
class IWinScreen {
public:
    virtual ~IWinScreen() = default;

    /// What the level paid.
    virtual int CoinsEarned() const = 0;
    /// Counts the coin line up to this.
    virtual void ShowCoins(int total) = 0;
};

/// The offer after a loss to play on with a booster: found with
/// `FindObjectOfType<IBoosterOffer>()`.
class IBoosterOffer {
public:
    virtual ~IBoosterOffer() = default;

    /// The booster that it calls for.
    virtual BoosterTypes RequiredBooster() const = 0;
    /// Whether its button to play on is shown and can be tapped.
    virtual bool CanContinue() const = 0;
};

}  // namespace corvane::level
