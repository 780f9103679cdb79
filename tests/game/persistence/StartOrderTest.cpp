/*
 * Pins down the order in which persistence features start: none may be left out, Upgrades comes
 * first, and Currency, IAP, Subscribers and CvLogin follow in that sequence, whether or not others
 * stand between them.
 */
#include "game/persistence/entry/GameModule.h"
#include "support/Scene.h"

namespace corvane::persistence {
namespace {

using namespace testing;

TEST(GameModule, EveryFeatureHasItsPlaceInTheStartOrder) {
    EXPECT_THAT(GameModule::Unlisted(), IsEmpty()) << "add them to the start order";
    const auto names = GameModule::Names();
    const auto place = [&](std::string_view name) { return std::ranges::find(names, name); };
    EXPECT_EQ(names.front(), "Upgrades");
    EXPECT_LT(place("Currency"), place("IAP"));
    EXPECT_LT(place("IAP"), place("Subscribers"));
    EXPECT_LT(place("Subscribers"), place("CvLogin"));
}

}  // namespace
}  // namespace corvane::persistence
