/*
 * Checks how ReadCsv turns text into rows and how ConvertCalendarSheets turns a set of such sheets
 * into the data of a calendar event. Sheets() builds a small set that converts without error; a
 * case then replaces the wave's cells or a whole sheet, and looks at the result or at the error
 * that stops it. One result is read back into the game's own types, another is checked as plain
 * JSON.
 */
#include "engine/reflect/Serialize.h"
#include "game/calendar/data/CalendarSettings.h"
#include "generate/Sheets.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using engine::Json;
using generate::CalendarSheets;
using generate::ReadCsv;
using testing::ElementsAre;

TEST(Sheets, CsvCellsMayBeQuotedAndEmptyOnesAreLeftOut) {
    // Rows may end in CRLF or LF. Inside quotes a comma and a line break are text and a doubled
    // quote stands for one; the row of commas alone yields no object.
    const Json rows = ReadCsv("Id,Text,Count\r\n7,\"a, \"\"b\"\"\nc\",3\r\n,,\n8,,\n");
    EXPECT_EQ(rows, Json::Parse(R"([{"Id": "7", "Text": "a, \"b\"\nc", "Count": "3"},
                                    {"Id": "8"}])"));
    // A quote still open at the end of the text is an error, not a cell that runs to the end.
    EXPECT_THROW(ReadCsv("Id\n\"open"), std::invalid_argument);
}

/// One wave with everything it needs, whose cells a case then changes.
CalendarSheets Sheets(const std::string& waveCells = "") {
    std::string header = "LevelNo,Type,HardLevelUI";
    std::string cells = "10,Boss,Hard";
    // Slot 2 alone differs from the rest, so a slot read from the wrong column shows up in the
    // expected counts 0, 2, 0, 0, 0, 0.
    for (int i = 1; i <= 6; ++i) {
        header += Format(",SpecialCustomerType{0},SpecialCustomerAmount{0}", i);
        cells += i == 2 ? ",Royal,2" : ",Regular,0";
    }
    header += ",RewardType1Amount,RewardType2Amount,RewardType3Amount,MainGoalType,MainGoalAmount";
    cells += ",20,1,0,Likes,6";
    // Sub-goal 1 alone has a type, Timer, yet the amounts run 1 to 4. The conversion test can so
    // tell that Timer ends up last while the amounts keep their places.
    for (int i = 1; i <= 4; ++i) {
        header += Format(",SubGoalType{0},SubGoalType{0}Amount", i);
        cells += Format(",{0},{1}", i == 1 ? "Timer" : "", i);
    }
    header += ",CustCount,WaitTime,InTime,ServeProb,Product,OrderProb,MaxDishCount";
    // Quoted cells hold lists. In the product cell the comma parts dishes and the underscore parts
    // the ingredients of one dish, so "A_B,C" is a dish of A and B and a dish of C.
    cells += R"(,"8,12","40,46","2,3","60,40","A_B,C","50,50",9)";
    std::string upgrades = "Wave1,Wave2,Wave3,Wave4,Wave5,Wave6,Wave7,Wave8,Wave9,Wave10\n";
    // The rows differ in Wave1 alone, which holds 0, 10 and 20; from Wave2 on, column N holds N -
    // 1 in each row. The rows pair up with the ids G, A and B of the WaveId sheet.
    for (int row = 0; row < 3; ++row) upgrades += Format("{0},1,2,3,4,5,6,7,8,9\n", row * 10);
    // Cells from a case replace the whole data row, not single columns, so they must follow the
    // header's order from LevelNo to MaxDishCount.
    return {{"R1NormalLevel", ReadCsv(header + "\n" + (waveCells.empty() ? cells : waveCells))},
            {"R1ProductDetails",
             ReadCsv("Name,Type,ItemKey,AndroidSkuId,ID,UnlockLevel,MaxUpgrade,Price\n"
                     "Bun,Ingredient,bun,,A,1,2,\"5,6,7\"\n"
                     "Patty,Ingredient,patty,\"p1,p2\",B,2,1,\"9,10\"\n")},
            {"R1Appliances",
             ReadCsv("Name,ID,ItemKey,UnlockLevel,MaxUpgrade,Capacity,PrepTime,BurnTime\n"
                     "Grill,G,grill,1,1,\"2,3\",\"6,5\",\"8,9\"\n")},
            {"UpgradeRecommendations", ReadCsv(upgrades)},
            {"WaveId", ReadCsv("ID\nG\nA\nB\n")}};
}

TEST(Sheets, ACalendarWaveTakesItsCellsAndItsOffersAsTheGameReadsThem) {
    const auto day =
        engine::FromJson<calendar::KVRLevelData>(generate::ConvertCalendarSheets(Sheets(), 7));
    ASSERT_EQ(day.levelsData.size(), 1u);
    const level::LevelData& wave = day.levelsData[0];
    EXPECT_EQ(wave.levelDifficulty, "Hard");
    EXPECT_EQ(wave.mainGoalType, level::MainGoalType::Likes);
    EXPECT_EQ(wave.customerTypes[1], level::CustomerType::Royal);
    EXPECT_THAT(wave.customerTypesCount, ElementsAre(0, 2, 0, 0, 0, 0));
    // Whatever the sheet names the sub-goals, the amounts go in the game's order.
    EXPECT_THAT(wave.subGoalType,
                ElementsAre(level::SubGoalType::DontLoseCustomer, level::SubGoalType::DontTrash,
                            level::SubGoalType::DontBurn, level::SubGoalType::Timer));
    EXPECT_THAT(wave.subGoalAmount, ElementsAre(1, 2, 3, 4));
    // The count may be any from 8 up to 11: the "12" of the cell is itself left out. The wait time
    // keeps its upper end, 46, as written.
    EXPECT_GE(wave.custCount, 8);
    EXPECT_LT(wave.custCount, 12);
    EXPECT_EQ(wave.waitTime.Max, 46);
    ASSERT_EQ(wave.dishes.size(), 2u);
    EXPECT_THAT(wave.dishes[0].IngredientIds(), ElementsAre("A", "B"));
    EXPECT_THAT(wave.dishes[1].IngredientIds(), ElementsAre("C"));
    // Seven waves of offers, each of every item in the sheet's order, with that wave's weight.
    ASSERT_EQ(day.recommendedUpgrades.size(), 7u);
    const auto& seventh = day.recommendedUpgrades[6].upgradeItems;
    ASSERT_EQ(seventh.size(), 3u);
    EXPECT_EQ(seventh[2].id, "B");
    // Column Wave7 holds 6 in the row of B, the third id.
    EXPECT_EQ(seventh[2].weight, 6);
    EXPECT_EQ(day.recommendedUpgrades[0].upgradeItems[0].weight, 0);

    const Json street = generate::ConvertCalendarSheets(Sheets(), 1);
    // Bun has an empty SKU cell, so the key is missing altogether, while Patty's "p1,p2" becomes a
    // list of strings.
    EXPECT_FALSE(street["streetIngredientCodes"].Items()[0].Contains("AndroidSkuId"));
    EXPECT_EQ(street["streetIngredientCodes"].Items()[1]["AndroidSkuId"],
              Json::Parse(R"(["p1", "p2"])"));
    EXPECT_EQ(street["appliances"].Items()[0]["burnTime"], Json::Parse("[8, 9]"));
}

TEST(Sheets, ACalendarCellOfTheWrongFormStopsTheConversion) {
    std::string cells = "10,Boss,Hard";
    for (int i = 1; i <= 6; ++i) cells += ",Regular,0";
    cells += ",20,1,0,Likes,6,,1,,2,,3,,4";
    // Gives the text of the error, or an empty string when the conversion goes through. The tail
    // starts at CustCount, and the ten default waves use up the columns Wave1 to Wave10.
    const auto fails = [&](const std::string& tail, int waves = 10) {
        try {
            generate::ConvertCalendarSheets(Sheets(cells + tail), waves);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // Equal ends are a valid range, and sub-goals without types are accepted too.
    EXPECT_EQ(fails(R"(,"8,8","40,46","2,3","60,40","A_B,C","50,50",9)"), "");
    EXPECT_EQ(fails(R"(,"8","40,46","2,3","60,40",A,50,9)"),
              "R1NormalLevel, row 1, CustCount: should be two numbers, the least and the most");
    EXPECT_EQ(fails(R"(,"8,9","40,46","2,3","60,40",A,50,nine)"),
              "R1NormalLevel, row 1, MaxDishCount: should be a whole number, not \"nine\"");
    // The upgrades sheet ends at Wave10, so an eleventh wave has no column to take weights from.
    EXPECT_NE(fails(R"(,"8,9","40,46","2,3","60,40",A,50,9)", 11), "");
    auto sheets = Sheets();
    // One id is left for three rows of weights.
    sheets["WaveId"] = ReadCsv("ID\nG\n");
    EXPECT_THROW(generate::ConvertCalendarSheets(sheets, 10), std::invalid_argument);
}

}  // namespace
}  // namespace corvane::test
