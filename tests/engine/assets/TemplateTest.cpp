/*
 * Builds objects from templates held in memory and checks how their members are bound, how nested
 * markup changes them, and how faulty content is reported. UseContent puts a set of named texts in
 * place of the game's content, so it comes first in each test that reads any. Two small components
 * and an asset serve as the types to bind. The later tests feed in broken texts and look for the
 * file, line and reason in the problems collected.
 */
#include <thread>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentReport.h"
#include "engine/support/Boundary.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using testing::HasSubstr;

class OvenTuning : public Asset {
    ASSET(OvenTuning, Asset, heat)

public:
    int heat = 0;
};
REGISTER(OvenTuning);

class TestOven : public Component {
    // Members listed here are bound from content, and one left unbound is a problem to report, as
    // the content check below expects for `door`. Optional exempts `spare`, which may stay empty.
    COMPONENT(TestOven, Component, door, tuning, Optional(spare), trays)

public:
    Ref<Transform> door;
    Ref<OvenTuning> tuning;
    Ref<GameObject> spare;
    std::vector<int> trays;
};
REGISTER(TestOven);

class TestPizzaOven : public TestOven {
    COMPONENT(TestPizzaOven, TestOven)
};
REGISTER(TestPizzaOven);

const std::pair<std::string, std::string> kTuning{"Hot.json",
                                                  R"({"$type": "OvenTuning", "heat": 220})"};
// Nothing here names `door` or `tuning` as values: the first is bound to the child of that name,
// the second to the OvenTuning asset. The Slot marks where children given by a user of the
// template go.
const std::pair<std::string, std::string> kOven{"Oven.xml", R"(
    <TestOven trays="1 2">
      <Param name="knobs" default="1"/>
      <Object name="door" x="5"><Slot/></Object>
      <Repeat count="$knobs"><Object name="knob$i"/></Repeat>
    </TestOven>)"};

TEST(Templates, BindByThemselvesAndEachCopyPointsIntoItself) {
    UseContent({kTuning, kOven});
    const auto first = Template<TestOven>("Oven").Instantiate();
    // A copy of an instance, not of the template. Its door must be its own child, while the tuning
    // is an asset and stays shared by both.
    const auto second = Instantiate(first);
    EXPECT_EQ(second->door->Object()->Parent(), second->Object());
    EXPECT_NE(second->door, first->door);
    EXPECT_EQ(second->tuning, first->tuning);
    EXPECT_EQ(second->tuning->heat, 220);
    EXPECT_EQ(second->trays, (std::vector{1, 2}));
    EXPECT_FALSE(second->spare);
}

TEST(Templates, NestWithParametersSlotsAndOverrides) {
    UseContent({kTuning, kOven});
    const auto oven =
        Spawn(R"(<Oven knobs="3" with="TestPizzaOven" spare="knob2" TestOven.trays="7">
                                 <Object name="handle"/><Set target="door" y="9"/></Oven>)");
    ASSERT_EQ(oven->GetComponents<TestOven>().size(), 1u);
    const auto pizzaOven = oven->GetComponent<TestPizzaOven>();
    EXPECT_TRUE(oven->Find("door/handle"));
    EXPECT_EQ(pizzaOven->spare->Name(), "knob2");
    EXPECT_EQ(pizzaOven->door->Position(), Vec2(5, 9));
    EXPECT_EQ(pizzaOven->trays, std::vector{7});
}

TEST(Templates, AnchorsFollowTheParent) {
    const auto panel = Spawn(R"(<Object size="400,200" x="100" scale="2">
        <Object name="bar" anchor="fill-bottom" height="20" margin="10"/></Object>)");
    const auto bar = panel->Find("bar")->GetTransform();
    // The bar is 400 - 2 * 10 = 380 wide and 20 high, doubled by the panel's scale to 760 by 40.
    // Its left edge is 100 - 400 + 20 = -280 and its top 200 - 20 - 40 = 140, with y growing
    // downwards.
    EXPECT_EQ(bar->WorldRect(), (Rect{-280, 140, 760, 40}));
    panel->GetTransform()->SetSize({200, 200});
    EXPECT_EQ(bar->Size(), Vec2(180, 20));
}

TEST(ContentCheck, NamesTheFileLineAndReason) {
    UseContent({kTuning,
                {"Typo.xml",
                 "<Object>\n<Ovn/>\n<Object colour='red'/>\n<TestOven/>\n"
                 "<Image sprite='nowhere/atAll'/></Object>"},
                {"Torn.xml", "<Object>\n\n<Object</Object>"},
                {"Torn.json", "{\n\"a\": ,}"}});
    // One check goes through all files and gathers every problem, so a torn file must not hide the
    // faults in another, nor one fault those on later lines.
    const auto problems = ContentReport::CheckEverything().Problems();
    for (const auto& [place, reason] : {std::pair{"Typo.xml:2", "Ovn"},
                                        {"Typo.xml:3", "colour"},
                                        {"Typo.xml:4", "TestOven.door is not bound"},
                                        {"Typo.xml:5", "no Sprite \"nowhere/atAll\""},
                                        {"Torn.xml:3", ""},
                                        {"Torn.json:2", "syntax error"}}) {
        EXPECT_THAT(problems, testing::Contains(AllOf(HasSubstr(place), HasSubstr(reason))));
    }
    EXPECT_THROW(Template<>("Missing").Instantiate(), ContentError);
}

TEST(ContentCheck, WhatIsReadAheadOnAnotherThreadIsToldOnTheOneThatAsks) {
    UseContent({kTuning, {"Torn.json", "{\"$type\": \"OvenTuning\",\n\"heat\": ,}"}});
    std::vector<ContentError> held;
    // Holding keeps the errors met on this thread and returns them instead of reporting them
    // there, which the count of zero proves. The join comes before `held` is read.
    std::thread([&] { held = ContentReport::Holding(&AssetCatalog::ReadAhead); }).join();
    EXPECT_EQ(CaughtExceptionCount(), 0);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_THAT(held[0].what(), HasSubstr("Torn.json:2"));
    // What the other thread read serves this one.
    EXPECT_EQ(Resources::Load<OvenTuning>("Hot")->heat, 220);
    // Must come before Complain, which reports the held error on this thread.
    ExpectCaughtExceptions();
    ContentReport::Complain(held[0]);
}

}  // namespace
}  // namespace corvane::test
