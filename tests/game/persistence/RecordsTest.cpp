/*
 * Pins down the rules of the saved records and of the text and cipher helpers beside them. Each
 * test builds its own record or text, puts it through a few calls and compares the outcome with
 * numbers worked out by hand. Within a test the order matters, because later expectations count on
 * what earlier calls left behind, as with the coins remaining after a refused purchase.
 */
#include "game/persistence/crypto/Crypto.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/SuperfanData.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/records/WorldWiseRestaurantMappings.h"
#include "game/persistence/text/TextDataReader.h"
#include "support/Scene.h"

namespace corvane::persistence {
namespace {

using namespace testing;

constexpr auto kCoins = CurrencyTypes::GrindCurrency;
constexpr auto kGems = CurrencyTypes::PremiumCurrency;

TEST(Wallet, SpendsAllOrNothingEvenWhenACostNamesOneWalletTwice) {
    CurrencyInfos wallet;
    wallet.Collect({kCoins, 50, 3}, false);
    wallet.Collect({kGems, 2, 0}, false);
    // With the flag false, coins collected under 3 are also found under 2, so the third number
    // does not divide them.
    EXPECT_EQ(wallet.Get(kCoins, false, 2), 50u);
    EXPECT_EQ(wallet.Get(kCoins, true, 3), 0u);

    std::vector<Currency> missing;
    // The two coin costs add up to 60 against 50 held, so 10 is reported missing. The gem cost
    // could be met, yet nothing is taken and the total stays 50 + 2.
    EXPECT_FALSE(
        wallet.Consume({{kGems, 1, 0}, {kCoins, 30, 1}, {kCoins, 30, 2}}, false, {},
                       [&](const std::vector<Currency>& shortfalls) { missing = shortfalls; }));
    EXPECT_THAT(missing, ElementsAre(Currency{kCoins, 10, 1}));
    EXPECT_EQ(wallet.total, 52);

    EXPECT_TRUE(wallet.Consume({{kCoins, 30, 1}, {kCoins, 15, 2}}, false));
    EXPECT_EQ(wallet.GetGrindCurrencyStringForAnalytics(), "w1_5");
    // Adding to the 5 coins left stops at the largest value instead of wrapping round.
    EXPECT_EQ(wallet.Collect({kCoins, UINT32_MAX, 1}, false).count, UINT32_MAX);
}

TEST(GameData, BoostersAndLevelsBeginOnFirstUse) {
    // The misspelt key is still read, while writing uses the corrected one.
    auto data = FromJson<GameData>(Json::Parse(R"({"UnsynedLeaderboardTrophies": 3})"));
    EXPECT_EQ(ToJson(data)["unsyncedLeaderboardTrophies"], Json(3));

    EXPECT_EQ(data.boosters.TryAddBooster({BoosterTypes::InfiniteBurnProof, 1}), nullptr);
    data.boosters.TryAddBooster({BoosterTypes::SecondChanceAd, 2});
    data.boosters.TryAddBooster({BoosterTypes::InstantCook, 1});
    EXPECT_EQ(data.boosters.TryAddBooster({BoosterTypes::SecondChanceAd, 3})->count, 5);
    // The second deduction finds nothing left and stays at 0 rather than going below it.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(data.boosters.TryDeductBooster(BoosterTypes::InstantCook)->count, 0);
    EXPECT_EQ(data.boosters.GetBoosteersStringForAnalytics(), "InstantCook_0");

    // A level not yet recorded counts as 1, so the first increment gives 2 and a pair never
    // incremented reads 1.
    EXPECT_EQ(data.levelProgressData.IncrementLevel(2, 1).level, 2u);
    EXPECT_EQ(data.levelProgressData.GetLevel(1, 2), 1u);
}

TEST(GameData, CountsLaunchesAndCalendarDays) {
    AnalyticsData counters;
    counters.totalLevelsWonToday = 4;
    // Three launches fall on two dates. The install day counts as day 1, so three days later is
    // day 4.
    for (const double pause : {0.0, 0.0, 3 * 86400.0}) {
        Clock::Skip(pause);
        counters.SetSessionData();
    }
    EXPECT_EQ(counters.sessionCount, 3);
    EXPECT_EQ(counters.totalPlayedDaysCount, 2);
    EXPECT_EQ(counters.installDaysCount, 4);
    EXPECT_EQ(counters.totalLevelsWonToday, 0);
}

TEST(UnlockCondition, ComparesInPlayingOrder) {
    const auto at = [](const char* text) { return UnlockCondition::TryParse(text).value(); };
    EXPECT_LT(at("2.3.15.0"), at("2.3.15.7"));
    EXPECT_LT(at("2.3.15.1"), at("2.4.1.0"));
    // Parts compare as numbers; as text, 10 would come before 9.
    EXPECT_LT(at("1.1.9.0"), at("1.1.10.0"));
    for (const char* text : {"", "abc", "1", "1.-2.3.0", "1.2.3.4.5"})
        EXPECT_FALSE(UnlockCondition::TryParse(text));
}

TEST(WorldMapping, UnlocksAndDownloadsAlongTheOrderOfPlay) {
    // Restaurants are asked for by their place within a world, so restaurant 3 is the first of
    // world 2. Unlocking restaurant 2 takes a level past its 10, while downloading it is already
    // allowed at 8.
    WorldWiseRestaurantMappings table{
        {{1, {}, {{1}, {2, 1, 10, 8}}}, {2, {1, 2, 12}, {{3, 2, 12, 9}}}}};
    EXPECT_FALSE(table.CanUnlockNextRestaurant(1, 1, 10).isAllowed);
    EXPECT_TRUE(table.CanUnlockNextRestaurant(1, 0, 11).isAllowed);
    EXPECT_TRUE(table.CanDownloadNextRestaurant(1, 1, 8).isAllowed);
    EXPECT_TRUE(table.CanUnlockNextRestaurant(1, 2, 13).isNextWorld);
    EXPECT_FALSE(table.CanUnlockNextWorld(1, 1, 99));
    EXPECT_TRUE(table.CanUnlockNextWorld(1, 2, 13));
    EXPECT_FALSE(table.CanUnlockNextRestaurant(2, 1, 99).isAllowed);
    EXPECT_EQ(table.GetLocalRestaurantDetails(3).world, 2u);

    // An id used in two worlds makes the whole table unusable.
    table.worlds[1].restaurants[0].RestaurantId = 1;
    EXPECT_FALSE(table.IsUsable());
}

TEST(SuperfanData, TheFirstFansHaveDistinctTimes) {
    SuperfanData fans;
    fans.GiveDefaultSuperFan("me", {"a", "b", "c", "d"});
    EXPECT_EQ(fans.superfanWallet.at(3).sentTime, fans.superfanWallet[0].sentTime + 3);
    EXPECT_EQ(fans.superfanWallet[3].TryGetSuperfanType("characterId"), 2);
    EXPECT_FALSE(fans.superfanWallet[3].TryGetSuperfanType("other"));
}

TEST(Crypto, EveryBlockSizeModeAndPaddingReadsBack) {
    const std::string text = "Crème brûlée, twice over, for table seven";
    for (const std::size_t size : {16, 24, 32}) {
        for (const auto mode :
             {CipherMode::CBC, CipherMode::ECB, CipherMode::OFB, CipherMode::CFB}) {
            for (const auto padding :
                 {PaddingMode::PKCS7, PaddingMode::ANSIX923, PaddingMode::ISO10126}) {
                const CryptoRijndael cipher(std::string(size, 'v'), mode, padding);
                // Pairs block sizes of 16, 24 and 32 bytes with keys of 32, 24 and 16.
                const std::string key(48 - size, 'k');
                EXPECT_EQ(cipher.DecryptToString(cipher.EncryptToString(text, key), key), text);
            }
        }
        // Our own block cipher against OpenSSL's, which adds a block of padding.
        const std::string key = text.substr(0, size), iv = text.substr(5, 16),
                          blocks = text.substr(0, 32);
        // In CBC a block depends only on those before it, so the padding block at the end leaves
        // the first 32 bytes unchanged.
        EXPECT_EQ(CryptoAes(iv, CipherMode::CBC, PaddingMode::None).Encrypt(blocks, key),
                  CryptoAes(iv).Encrypt(blocks, key).substr(0, 32));
    }
    EXPECT_THROW(CryptoAes(std::string(24, 'v')), std::invalid_argument);
    EXPECT_THROW(CryptoAes().Encrypt(text, std::string(20, 'k')), std::invalid_argument);
    EXPECT_THROW(CryptoAes().Encrypt("  ", std::string(16, 'k')), std::invalid_argument);
    EXPECT_THROW(CryptoAes().DecryptToString("abc", std::string(16, 'k')), std::invalid_argument);
}

TEST(TextDataReader, SplitsAndSearches) {
    const auto table = TextDataReader::GetDataFromText("a,12.5\n  # note\n\nb#,9\nc,x\n\n");
    EXPECT_EQ(table.size(), 4u);
    // The comparison is numeric: as text, 9 would also be greater than 10.
    EXPECT_THAT(TextDataReader::SearchRecordFromData(table, "10", 1, SearchOption::Greater),
                ElementsAre(table[0]));
    EXPECT_THAT(TextDataReader::SearchRecordFromData(table, "B", 0, SearchOption::StartWith),
                ElementsAre(table[2]));
    EXPECT_EQ(CsvToJson("a,b\r\n1,2").Dump(), R"([{"a":"1","b":"2"}])");
    // The final line break leaves an empty line without the two fields the header asks for.
    EXPECT_THROW(CsvToJson("a,b\n1,2\n"), std::invalid_argument);
}

}  // namespace
}  // namespace corvane::persistence
