// The cheats that act on the wallet, the boosters, the clock and the level: each goes through the
// owning feature's public signals and services.

#include <array>

#include "game/core/debug/DebugPanel.h"
#include "game/level/public/BoosterStock.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::debug {
namespace {

using Kind = CheatInput::Kind;
using persistence::BoosterTypes;
using persistence::CurrencyTypes;
using persistence::gameDataRecord;

/// Zero empties the first wallet entry of the kind; any amount is then collected as a grant
/// from "debug".
void ResetCurrencyCount(CurrencyTypes type) {
    auto& currencies = gameDataRecord->currency.currencies;
    const auto entry = std::ranges::find(currencies, type, &persistence::Currency::type);
    // A currency the wallet has no entry for is left alone, and nothing is saved.
    if (entry == currencies.end()) return;
    entry->count = 0;
    gameDataRecord.Save();
}

// Adds to the balance unless the input is zero: with 300 in the wallet, 500 is collected on top of
// it, while 0 sets the entry to 0. The reset comes before the signal, which is fired in both cases
// with the amount as typed.
bool GiveCurrency(CurrencyTypes type, std::uint32_t world, const CheatInput& input) {
    const auto amount = static_cast<std::uint32_t>(input.whole);
    if (amount == 0) ResetCurrencyCount(type);
    Fire(economy::CollectCurrencySignalData{
        .currency = {type, amount, world}, .source = "debug", .canSendDefaultValues = true});
    return false;
}

bool SetSoftCurrency(const CheatInput& input) {
    // Coins are collected for the world the player is in now; the other two currencies pass world
    // 0.
    return GiveCurrency(CurrencyTypes::GrindCurrency,
                        level::LevelProgressManager::GetCurrentWorld(), input);
}
bool AddHardCurrency(const CheatInput& input) {
    return GiveCurrency(CurrencyTypes::PremiumCurrency, 0, input);
}
bool AddCashCurrency(const CheatInput& input) {
    return GiveCurrency(CurrencyTypes::CashCurrency, 0, input);
}

// The cheats are constants built at start-up. Nothing else here refers to them by name, so their
// constructor arguments are all that ties a label to its function.
const DebugCheat coins({.label = "Coins", .order = 10, .run = SetSoftCurrency});
const DebugCheat gems({.label = "Gems", .order = 20, .run = AddHardCurrency});
const DebugCheat cash({.label = "Room cash", .order = 160, .run = AddCashCurrency});

/// Above zero the stock becomes the count; zero empties the booster's first entry, if it has one.
void SetBoosterCount(BoosterTypes type, int count) {
    // Anything not above zero takes the path below, so a negative count empties the entry just as
    // zero does.
    if (count > 0) return level::BoosterStock::ReplaceBoosterData({.type = type, .count = count});
    auto& boosters = gameDataRecord->boosters;
    // The lists are visited through pointers, so the change reaches the saved record and not a
    // copy. The search stops at the first match, in the order before, during and after the game.
    for (auto* list : {&boosters.preGame, &boosters.inGame, &boosters.postGame}) {
        const auto entry = std::ranges::find(*list, type, &persistence::BoosterData::type);
        if (entry == list->end()) continue;
        entry->count = 0;
        gameDataRecord.Save();
        return;
    }
}

// The booster is a template argument because run receives nothing but the input. Each booster thus
// gets a function of its own with the signature the panel calls, and a new one needs only another
// entry in the array below.
template <BoosterTypes type>
bool SetBooster(const CheatInput& input) {
    SetBoosterCount(type, static_cast<int>(input.whole));
    return false;
}

// The orders 30 to 37 place the boosters between the gems at 20 and the time scale at 40; an
// addition at 38 or 39 would keep them together.
const std::array boosters{
    DebugCheat({.label = "Instant cook",
                .order = 30,
                .run = SetBooster<BoosterTypes::InstantCook>,
                .keepsInput = true}),
    DebugCheat({.label = "Burn proof",
                .order = 31,
                .run = SetBooster<BoosterTypes::BurnProof>,
                .keepsInput = true}),
    DebugCheat({.label = "Price doubler",
                .order = 32,
                .run = SetBooster<BoosterTypes::PriceDoubler>,
                .keepsInput = true}),
    DebugCheat({.label = "Boom box",
                .order = 33,
                .run = SetBooster<BoosterTypes::BoomBox>,
                .keepsInput = true}),
    DebugCheat({.label = "Chocoberry",
                .order = 34,
                .run = SetBooster<BoosterTypes::Chocoberry>,
                .keepsInput = true}),
    DebugCheat({.label = "Second chance",
                .order = 35,
                .run = SetBooster<BoosterTypes::SecondChance>,
                .keepsInput = true}),
    DebugCheat({.label = "Extra customer",
                .order = 36,
                .run = SetBooster<BoosterTypes::ExtraCustomerPremium>,
                .keepsInput = true}),
    DebugCheat({.label = "Extra time",
                .order = 37,
                .run = SetBooster<BoosterTypes::ExtraTimePremium>,
                .keepsInput = true}),
};

// A scale below zero would run the clock backwards, which nothing in the game expects.
bool SetTimeScale(const CheatInput& input) {
    // Zero is let through as a valid scale, while -0.5 is ignored and leaves the current scale as
    // it was.
    if (input.decimal >= 0) Clock::SetTimeScale(static_cast<float>(input.decimal));
    return false;
}

// The kind must be Decimal because SetTimeScale reads input.decimal, where the other cheats here
// read input.whole. The value shown comes from the clock itself, so it is right even if something
// else changed the scale.
const DebugCheat timeScale({.label = "Time scale",
                            .kind = Kind::Decimal,
                            .order = 40,
                            .run = SetTimeScale,
                            .keepsInput = true,
                            .shows = [] { return Format("{0}", Clock::TimeScale()); }});

// Level 0 does not exist: the first level is 1.
bool SetLevel(const CheatInput& input) {
    const auto level = static_cast<unsigned>(input.whole);
    // Typing the level the player is already on also ends here, so neither the map nor the
    // progress is written again.
    if (level == 0 || level == level::LevelProgressManager::GetLevel()) return false;
    // The level shown on the map and the stored progress are set separately. Both must change
    // together, or the map would show a different level from the one recorded.
    worldmap::Place::Current().SetShownLevel(static_cast<int>(level));
    level::LevelProgressManager::SetLevel(level);
    return false;
}

const DebugCheat levelNumber({.label = "Level", .order = 50, .run = SetLevel});

}  // namespace
}  // namespace corvane::debug
