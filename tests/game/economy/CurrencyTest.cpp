/*
 * Credits coins and gems by firing CollectCurrencySignalData, takes them with
 * CurrencyManager::Spend, and checks the balances, the offers for a shortfall and the text of the
 * coin counter. Coins are held either as one balance for all worlds or as one for each;
 * LaunchWithWorldWallets picks the mode, so it has to run before a test touches currency.
 */
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/currency/NotEnoughCurrencyHandler.h"
#include "game/economy/currency/WorldCurrencyData.h"
#include "game/persistence/records/GameData.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace economy;
using persistence::gameDataRecord;
using testing::ElementsAre;

std::uint32_t CoinsOf(std::uint32_t world) {
    return CurrencyManager::Get(CurrencyTypes::GrindCurrency, world);
}

// Acts as a new launch of the game. The flag is set after the reset and before Me(), so that the
// manager starts in the chosen mode.
void LaunchWithWorldWallets(bool perWorld) {
    core::DependencyResolver::Reset();
    Resources::Only<WorldCurrencyData>()->canShowWorldWiseCurrency = perWorld;
    CurrencyManager::Me();
}

TEST(Wallet, ASpendIsAllOrNothingAndAShortfallOfCoinsIsOfferedForGems) {
    LaunchWithWorldWallets(false);
    NotEnoughCurrencyHandler& shortfalls = NotEnoughCurrencyHandler::Me();
    Fire(CollectCurrencySignalData{Coins(100, 3)});
    Fire(CollectCurrencySignalData{Gems(5)});
    // The coins would do but 6 gems are asked of 5, so nothing is taken, and a lack of gems brings
    // no offer.
    EXPECT_FALSE(CurrencyManager::Spend({{Coins(60, 1), Gems(6)}}));
    EXPECT_FALSE(shortfalls.TakeOffer());
    // Here the gems suffice and 141 coins are asked of 100, so the missing 41 are offered. They
    // cost 2 gems, where 40 would still cost 1.
    EXPECT_FALSE(CurrencyManager::Spend({{Coins(141, 2), Gems(1)}}));
    const auto offer = shortfalls.TakeOffer().value();
    EXPECT_EQ(offer.toCurrency, Coins(41, 1));
    EXPECT_EQ(offer.fromCurrency, Gems(2));
    EXPECT_EQ(NotEnoughCurrencyHandler::GemsFor(40), 1u);
    EXPECT_EQ(CoinsOf(1), 100u);
}

TEST(Wallet, ASpendInsideASpendAnnouncesTheTrueBalanceEvenIfTheBuyerThrows) {
    ExpectCaughtExceptions();
    LaunchWithWorldWallets(false);
    Fire(CollectCurrencySignalData{Gems(10)});
    std::vector<std::uint32_t> announced;
    CurrencyUpdatedSignal::Get()->Register(
        [&](const Currency& it) { announced.push_back(it.count); });
    const auto buyMore = [] {
        CurrencyManager::Spend({{Gems(3)}});
        throw std::runtime_error("burnt");
    };
    // Success runs before the outer spend is announced: 10 - 2 - 3 = 5 is told twice, never the
    // outdated 8. The throw comes after the payment, so the spend still counts as made.
    EXPECT_TRUE(CurrencyManager::Spend({.currencies = {Gems(2)}, .Success = buyMore}));
    EXPECT_THAT(announced, ElementsAre(5, 5));
}

TEST(Wallet, EachFlipOfTheModeMovesTheCoinsOnce) {
    LaunchWithWorldWallets(false);
    gameDataRecord->progress.lastUnlockedWorld = 2;
    Fire(CollectCurrencySignalData{Coins(700, 1)});
    LaunchWithWorldWallets(true);
    Fire(CollectCurrencySignalData{Coins(250, 2)});
    LaunchWithWorldWallets(true);
    // The shared 700 went to both unlocked worlds and not to world 3. World 2 then got 250, and
    // the second launch in the same mode added nothing.
    EXPECT_THAT((std::array{CoinsOf(1), CoinsOf(2), CoinsOf(3)}), ElementsAre(700, 950, 0));
    LaunchWithWorldWallets(false);
    // Back in one balance the coins are world 2's 950, not the sum of 1650, so 900 spent leaves 50
    // for any world.
    CurrencyManager::Spend({{Coins(900, 1)}});
    LaunchWithWorldWallets(false);
    EXPECT_EQ(CoinsOf(3), 50u);
}

TEST(CurrencyCounter, CountsToTheNewBalanceAtOnceOrWhenToldTo) {
    LaunchWithWorldWallets(false);
    const auto prompt = Spawn<Text>("<CoinsPill/>");
    const auto patient = Spawn<Text>(R"(<CoinsPill addImmediately="false"/>)");
    Fire(CollectCurrencySignalData{Coins(1250, 1)});
    RunFor(1);
    EXPECT_EQ(prompt->GetText(), "1,250");
    EXPECT_EQ(patient->GetText(), "0");
    Fire<UpdateAfterAction>();
    RunFor(1);
    EXPECT_EQ(patient->GetText(), "1,250");
}

TEST(CurrencyCounter, GroupsItsDigitsAsTheNewLanguageDoes) {
    LaunchWithWorldWallets(false);
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
    const auto counter = Spawn<Text>("<CoinsPill/>");
    Fire(CollectCurrencySignalData{Coins(8992, 1)});
    RunFor(1);
    EXPECT_EQ(counter->GetText(), "8,992");
    core::LocalizationManager::ChangeLanguage(core::Languages::German);
    // No time is run in between: the change of language itself must redraw the number.
    EXPECT_EQ(counter->GetText(), "8.992");
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
}

}  // namespace
}  // namespace corvane::test
