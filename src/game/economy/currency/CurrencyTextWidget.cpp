/*
 * Runs an on-screen counter that takes its balance from CurrencyManager and either writes it at
 * once or counts towards it. Currency updates, UpdateAfterAction, map switches and collected
 * rewards decide when that happens. A table shared by the counters caps what they show between
 * HoldShownBalance and ReleaseShownBalance, except on those that preview rewards.
 */
#include "game/economy/currency/CurrencyTextWidget.h"

#include <algorithm>
#include <map>

#include "game/core/helpers/TextHelpers.h"
#include "game/core/localization/Localize.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::economy {

REGISTER(CurrencyTextWidget);

namespace {

/// The most that the counters show of each currency held for the reward popup; see
/// `HoldShownBalance`.
std::map<CurrencyTypes, std::uint32_t>& Held() {
    static std::map<CurrencyTypes, std::uint32_t> held;
    return held;
}

}  // namespace

void HoldShownBalance(CurrencyTypes type) {
    // try_emplace keeps the first value: if 100 is held and the balance grows to 150, a second
    // hold still leaves 100.
    Held().try_emplace(type, type == CurrencyTypes::GrindCurrency ? CurrencyManager::CurrentCoins()
                                                                  : CurrencyManager::Get(type));
}

void ReleaseShownBalance() {
    // The table is emptied before the signal goes out, because the counters answer it by reading
    // Balance, which would otherwise still be capped. With nothing held, no signal is fired.
    if (std::exchange(Held(), {}).empty()) return;
    Fire<UpdateAfterAction>();
}

void CurrencyTextWidget::OnEnable() {
    ShowWorld(worldId);
    Subscribe<UpdateAfterAction>(&CurrencyTextWidget::CountToBalance);
    if (addImmediately) {
        Subscribe(CurrencyUpdatedSignal::Get(), &CurrencyTextWidget::DidUpdateCurrency);
    }
    if (followsMap) {
        Subscribe(worldmap::WorldRestaurantSwitchSignal::Get(),
                  [this](const worldmap::WorldRestaurantChangeData& shownOnMap) {
                      ShowWorld(shownOnMap.currentWorldId);
                  });
    }
    if (previewsRewards) Subscribe(&CurrencyTextWidget::OnRewardCollected);
    // The same number, grouped as the new language groups its digits.
    Subscribe<core::OnLanguageChanged>(&CurrencyTextWidget::WriteAgain);
    // Counters of another currency leave the query untouched, and a matching one without an icon
    // answers with an empty object.
    Subscribe<CurrencyCounterQuery>([this](CurrencyCounterQuery& query) {
        if (query.type == currencyType) query.icon = icon ? icon->Object() : Object();
    });
}

void CurrencyTextWidget::ShowWorld(std::uint32_t world) {
    worldId = world;
    Show(Balance());
    if (icon && currencyType == CurrencyTypes::GrindCurrency) {
        icon->SetSprite(WorldCurrencyIcons::Of(worldId).sprite);
    }
}

void CurrencyTextWidget::Show(std::uint32_t count) {
    // A count still running would overwrite the new number at its next step.
    counting.Kill();
    Write(count);
}

void CurrencyTextWidget::DidUpdateCurrency(const Currency& currency) {
    if (currency.type == currencyType) CountToBalance();
}

void CurrencyTextWidget::OnRewardCollected(const RewardCollectedSignal& signal) {
    if (CurrencyTypeOf(signal.rewardType) != currencyType) return;
    // Starts from the count given by the signal, or from the balance if there is none. With 200 to
    // start and a quantity of 50, it writes 200 and counts to 250.
    Show(signal.initialCount.value_or(Balance()));
    CountTo(shown + signal.quantity);
}

void CurrencyTextWidget::CountTo(std::uint32_t count) {
    counting.Kill();
    if (count == shown) return;
    // `from` is a double so that counting down gives a negative difference instead of wrapping
    // around: from 100 to 40, the halfway step writes 100 - 60 * 0.5 = 70.
    const auto step = [this, from = static_cast<double>(shown), count](float done) {
        Write(std::llround(from + (count - from) * done));
    };
    // Unscaled time keeps the count moving while the game's time is slowed or stopped.
    counting = Tween::Value(0, 1, countSeconds, {this, step}).SetDelay(countDelay).SetUnscaled();
    if (icon && count > shown) Tween::Punch(icon).SetDelay(countDelay).SetUnscaled();
}

void CurrencyTextWidget::Write(std::uint32_t count) {
    // Updated at every step, so a count that is interrupted continues from the number on screen.
    shown = count;
    label->SetText(FormatWithComma(count));
}

std::uint32_t CurrencyTextWidget::Balance() const {
    const std::uint32_t balance = currencyType != CurrencyTypes::GrindCurrency
                                      ? CurrencyManager::Get(currencyType)
                                  : worldId == 0 ? CurrencyManager::CurrentCoins()
                                                 : CurrencyManager::Get(currencyType, worldId);
    // A reward screen's own counter counts the reward in as it is collected.
    if (previewsRewards) return balance;
    // The hold is only an upper limit: with 100 held, a balance of 150 shows 100, while a spend
    // down to 80 shows 80.
    const auto held = Held().find(currencyType);
    return held == Held().end() ? balance : std::min(balance, held->second);
}

}  // namespace corvane::economy
