/*
 * Checks the data containers and helpers of the core: an ordered dictionary with change events,
 * searchable asset lists, a ticket bag for random draws, an object pool, and number and list
 * formatting. Each test builds its own container, changes it through the public methods and reads
 * the result back. The failure cases matter as much as the results, since callers rely on old
 * contents surviving a refused change.
 */
#include "game/core/data/GenericDictionaryMap.h"
#include "game/core/data/ObjectAssets.h"
#include "game/core/data/ProbabilitySystem.h"
#include "game/core/helpers/ListHelpers.h"
#include "game/core/helpers/Pooler.h"
#include "game/core/helpers/TextHelpers.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace core;
using testing::ElementsAre;

struct Dish {
    int ID() const { return id; }
    int id;
    char name;
};

TEST(DictionaryMap, KeepsOrderReportsChangesAndSurvivesBadData) {
    GenericDictionaryMap<int, Dish> menu;
    std::vector<int> updated;
    menu.OnUpdate.Add([&](const std::vector<int>& keys) { updated = keys; });
    menu.Initialize({{5, 'a'}, {1, 'b'}});
    menu.AddValues({{5, 'x'}, {7, 'c'}});
    // The list of keys keeps one slot for each value passed in: 5 was already present and is
    // reported as 0, while 7 is new. The stored dish for 5 stays 'a'.
    EXPECT_THAT(updated, ElementsAre(0, 7));
    // Unlike AddValues, AddValue replaces the dish of a key that exists, and the key keeps its
    // place in the order.
    menu.AddValue({1, 'y'});
    // The repeated key 2 makes the whole call fail before the old contents are touched, so 5, 1
    // and 7 are still there.
    EXPECT_THROW(menu.Initialize({{2, 'a'}, {2, 'b'}}), std::invalid_argument);
    EXPECT_THAT(menu.GetAllKeys(), ElementsAre(5, 1, 7));
    EXPECT_EQ(menu[5].name, 'a');
    EXPECT_EQ(menu[1].name, 'y');

    menu.RemoveValues(menu.GetAllKeys());
    // Removing the last value also takes the map back to its uninitialized state.
    EXPECT_FALSE(menu.IsInitialized());
    EXPECT_THROW(menu.GetValue(5), std::out_of_range);
}

TEST(DictionaryMap, AFailingListenerEndsTheEventButNotTheChange) {
    GenericDictionaryMap<int, Dish> menu;
    std::string heard;
    menu.OnInitialize.Add([&](const std::vector<int>&) { heard += 'a'; });
    menu.OnInitialize.Add([&](const std::vector<int>&) {
        heard += 'b';
        // A listener added during the event is not part of the running call, and the exception
        // keeps c from its turn, so only "ab" is heard. The value is stored before the event goes
        // out, which is why key 3 is present afterwards.
        menu.OnInitialize.Add([&](const std::vector<int>&) { heard += 'n'; });
        throw std::runtime_error("burnt");
    });
    menu.OnInitialize.Add([&](const std::vector<int>&) { heard += 'c'; });

    EXPECT_THROW(menu.Initialize({{3, 'a'}}), std::runtime_error);
    EXPECT_EQ(heard, "ab");
    EXPECT_TRUE(menu.HasVauleForId(3));
}

TEST(ObjectAssets, ListSearchesAndRefusesAnIndexOutsideIt) {
    ListObjectSO<char> list;
    list.StoredList = {'a', 'b', 'a', 'c'};
    const auto isA = [](char item) { return item == 'a'; };
    EXPECT_EQ(list.Item(3), 'c');
    EXPECT_EQ(list.FindIndex(isA), 0);
    EXPECT_EQ(list.FindLastIndex(isA), 2);
    // Without a match, Find returns a default value instead of throwing.
    EXPECT_EQ(list.Find([](char item) { return item == 'z'; }), '\0');
    EXPECT_EQ(list.FindAll(isA).size(), 2u);
    // These are the nearest indices outside a list of 4 on either side; the message quotes the
    // size, not the last index.
    for (const int index : {4, -1}) {
        try {
            list.Item(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(error.what(),
                      Format("The index-{0} is either Greater than 4 or Less than 0.", index));
        }
    }

    MultiObjectSO<int, int> slots;
    slots.StoreValue(1, 5);
    slots.StoreValue(1, 7);
    EXPECT_EQ(slots.GetValue(1), 7);
    EXPECT_FALSE(slots.TryGetValue(2));
    EXPECT_THROW(slots.GetValue(2), std::out_of_range);
}

std::string Draw(ProbabilitySystem<char>& bag, int count) {
    std::string drawn;
    while (count-- > 0) drawn += bag.GetRandomItem().Item;
    return drawn;
}

TEST(TicketBag, EveryBagHoldsEachTicketOnceAndAvoidsRepeatsWhileItCan) {
    ProbabilitySystem<char> bag(1);
    EXPECT_THROW(bag.GetRandomItem(), std::logic_error);
    bag.AddItem('a', 2);
    bag.AddItem('b', 1);
    bag.AddItem('z', 0);
    // Three draws empty one bag of a, a, b, so every round starts on a full one. "aab" would
    // repeat a while b was still there; in "baa" only a is left. An item with 0 tickets is never
    // drawn.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(Draw(bag, 3), testing::AnyOf("aba", "baa"));
    bag.AddExtraItem('c', 2);
    // Uses up one of the two extra tickets. The remaining c comes before the regular bag, which
    // then follows its usual pattern.
    bag.UsesInfo('c');
    EXPECT_THAT(Draw(bag, 4), testing::AnyOf("caba", "cbaa"));
}

TEST(Pooler, ReusesWhatWasHandedOutLast) {
    UseContent({{"Row.xml", "<Object/>"}});
    Pooler<Transform> pool;
    pool.pfPrefab = Template<Transform>("Row");
    const auto list = GameObject::Create("list");
    const auto first = pool.Instantiate(list);
    const auto second = pool.Instantiate(list);
    pool.ResetAndClear();
    // The pool hands out the latest instance first, switches it on again and creates no third
    // child.
    EXPECT_EQ(pool.Instantiate(list), second);
    EXPECT_TRUE(second->Object()->IsActive());
    EXPECT_FALSE(first->Object()->IsActive());
    EXPECT_EQ(list->ChildCount(), 2);
}

TEST(Helpers, WriteNumbersAndCompareLists) {
    // The unit is chosen before rounding, so 999,999 is 999.999 thousand and becomes "1000K", not
    // "1M".
    const std::pair<std::string, const char*> texts[] = {
        {FormatNumber(999), "999"},
        {FormatNumber(1500), "1.5K"},
        {FormatNumber(999'999), "1000K"},
        {FormatNumber(2'000'000'000), "2B"},
        {FormatWithComma(1'234'567), "1,234,567"},
        {ToColoredString("hot", {1, 0, 0, 1}), "<color=#FF0000FF>hot</color>"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
    // A short count takes the decimal mark of the player's language.
    SetNumberSeparators(".", ",");
    EXPECT_EQ(FormatNumber(3450), "3,45K");
    EXPECT_EQ(FormatNumber(999'999), "1000K");
    // Puts back the marks that the first table was written with.
    SetNumberSeparators(",", ".");
    // Pieces that are empty or blank are dropped, but a kept piece is not trimmed, hence " c".
    EXPECT_THAT(SplitItemToList("a, ,b,, c", ','), ElementsAre("a", "b", " c"));
    EXPECT_THAT(SplitItemToIntList("1,x, -2", ','), ElementsAre(1, -2));
    // Duplicates count: two 1s are asked for, so a list with a single 1 does not contain them all.
    EXPECT_TRUE(ContainsAll<int>({1, 2, 1}, {1, 1}));
    EXPECT_FALSE(ContainsAll<int>({1, 2, 3}, {1, 1}));
}

}  // namespace
}  // namespace corvane::test
