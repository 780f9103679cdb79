#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

/// Shows one balance and counts to each new one. Coins are those of `worldId`, or with 0 of the
/// world the player is in.
class CurrencyTextWidget : public Component {
    COMPONENT(CurrencyTextWidget, Component, currencyType, worldId, followsMap, addImmediately,
              countSeconds, countDelay, previewsRewards, label, Optional(icon))

public:
    /// Shows this number in place of the balance, until the next change.
    void Show(std::uint32_t count);
    CurrencyTypes Type() const { return currencyType; }

private:
    void OnEnable() override;
    void ShowWorld(std::uint32_t world);
    void DidUpdateCurrency(const Currency& currency);
    void OnRewardCollected(const RewardCollectedSignal& signal);
    void CountToBalance() { CountTo(Balance()); }
    void CountTo(std::uint32_t count);
    void Write(std::uint32_t count);
    void WriteAgain() { Write(shown); }
    std::uint32_t Balance() const;

    CurrencyTypes currencyType = CurrencyTypes::PremiumCurrency;
    std::uint32_t worldId = 0;
    /// Turns to the coins of whichever world the map shows.
    bool followsMap = false;
    /// False keeps the old balance until `UpdateAfterAction`.
    bool addImmediately = true;
    float countSeconds = 0.5f;
    float countDelay = 0;
    /// Counts a collected reward in before it is granted: for the counters of reward screens.
    bool previewsRewards = false;
    Ref<Text> label;
    Ref<Image> icon;

    std::uint32_t shown = 0;
    Tween counting;
};

}  // namespace corvane::economy
