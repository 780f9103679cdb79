/*
 * Writes structs as JSON by their FIELDS lists and reads them back, comparing whole texts so that
 * order and spelling count too. The last test sets out what reading forgives and what makes it
 * return nothing.
 */
#include "support/Scene.h"

namespace corvane::test {
namespace {

// Written as its number, so High is 5 in the text; reading also takes the name, in any case.
ENUM(Heat, Low, High = 5);

struct Pan {
    int size = 24;
    float oil = 0.1f;
    Heat heat = Heat::Low;
    std::vector<std::string> foods;
    OrderedMap<std::string, int> counts;
    Shared<Pan> inner;
    DateTime bought{2027, 1, 4};
    FIELDS(size, oil, heat, foods, counts, inner, Named("Since", bought))
};

TEST(Serialize, WritesMembersInOrderAndReadsThemBack) {
    Pan pan{.heat = Heat::High, .foods = {"egg \"sunny\""}, .counts = {{"z", 1}, {"a", 2}}};
    const std::string text = ToJson(pan).Dump();
    EXPECT_EQ(text, R"({"size":24,"oil":0.1,"heat":5,"foods":["egg \"sunny\""],)"
                    R"("counts":{"z":1,"a":2},"inner":null,"Since":"2027-01-04T00:00:00Z"})");
    EXPECT_EQ(ToJson(*TryFromJsonText<Pan>(text)).Dump(), text);
}

// The keys follow the FIELDS list, not the declarations. `pan.size` is written flat under its last
// part, "size", and the rest of the pan is left out.
struct Shelf {
    Pan pan;
    int width = 1;
    int depth = 2;
    FIELDS(Optional(width), pan.size, Named("Depth", depth))
};

TEST(Serialize, NamesMembersAsTheyAreSpelled) {
    EXPECT_EQ(ToJson(Shelf{}).Dump(), R"({"width":1,"size":24,"Depth":2})");
}

TEST(Serialize, ReadsLenientlyButRefusesWhatDoesNotFit) {
    const auto pan =
        TryFromJsonText<Pan>(R"({"HEAT": "high", "unknown": 1, "inner": {"size": "3"}})");
    // The key's case, an unknown key and a number in quotes are forgiven. A member that the text
    // leaves out keeps its default, as size does with 24.
    ASSERT_TRUE(pan);
    EXPECT_EQ(pan->heat, Heat::High);
    EXPECT_EQ(pan->size, 24);
    EXPECT_EQ(pan->inner->size, 3);
    // 3.0 is a whole number and fits an int; of those below, 2.5 is not whole and 1e12 is too
    // large. The 9999 open brackets must be refused without exhausting the stack.
    EXPECT_EQ(TryFromJsonText<Pan>(R"({"size": 3.0})")->size, 3);
    // A fraction is no whole number, as "five" is none: rounded, it would be another value.
    for (const std::string& text :
         {std::string("null"), std::string("{"), std::string(9999, '['),
          std::string(R"({"size": 1e12})"), std::string(R"({"foods": 1})"),
          std::string(R"({"size": 2.5})"), std::string(R"({"size": "five"})"),
          std::string(R"({"heat": 0.5})")}) {
        EXPECT_FALSE(TryFromJsonText<Pan>(text)) << text;
    }
}

}  // namespace
}  // namespace corvane::test
