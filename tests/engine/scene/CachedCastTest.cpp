/*
 * Asks CachedCast and dynamic_cast the same questions about one list of Root pointers and expects
 * equal answers. The classes mix plain, multiple and virtual inheritance, so the way from Root to
 * a target differs by object class, and an answer kept for one class would be wrong for another.
 */
#include <gtest/gtest.h>

#include "engine/scene/CachedCast.h"

namespace corvane::test {
namespace {

using engine::CachedCast;

struct Root {
    virtual ~Root() = default;
};
struct Handler {
    virtual ~Handler() = default;
    int id = 0;
};
struct Clicks : virtual Handler {};
struct Drags : virtual Handler {};
struct Plain : Root {};
struct Button : Root, Clicks {};
struct Slider : Root, Clicks, Drags {};
struct Tall : Button {};

TEST(CachedCast, AnswersAsADynamicCastForEachObjectEveryTime) {
    Plain plain;
    Button button;
    Button other;
    Slider slider;
    Tall tall;
    // Two plain Buttons share a class, Tall derives from it, and null must give null.
    const std::vector<Root*> objects{&plain, &button, &slider, &other, &tall, nullptr};
    // Later rounds repeat each question after other classes have been asked about.
    for (int round = 0; round < 3; ++round) {
        for (Root* object : objects) {
            EXPECT_EQ(CachedCast<Handler>(object), dynamic_cast<Handler*>(object));
            EXPECT_EQ(CachedCast<Drags>(object), dynamic_cast<Drags*>(object));
            EXPECT_EQ(CachedCast<Button>(object), dynamic_cast<Button*>(object));
            const Root* constant = object;
            EXPECT_EQ(CachedCast<const Clicks>(constant), dynamic_cast<const Clicks*>(constant));
        }
    }
    CachedCast<Handler>(&slider)->id = 7;
    EXPECT_EQ(dynamic_cast<Handler*>(static_cast<Root*>(&slider))->id, 7);
}

}  // namespace
}  // namespace corvane::test
