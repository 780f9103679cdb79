/*
 * Checks which announcements are live at a given moment and whether a player has answered them.
 */
#include "game/social/announcements/Announcements.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace social;
using engine::DateTime;

TEST(Announcements, LiveFromTheirStartForTheirLengthAndUntilAnswered) {
    const std::vector<AnnouncementData> announcements = {
        {.id = "a", .startDate = "2027-01-04 12:00:00", .duration = 60, .url = "https://a.example"},
        {.id = "b", .startDate = "2027-01-04 12:00:00", .duration = 0},
        {.id = "c", .startDate = "the fourth of January"},
        {.id = "d", .startDate = "2027-01-05 00:00:00"}};
    std::vector<AnnouncementProgressData> answers = {{"b", false}};
    const InAppMessagingDataEvaluator evaluator(announcements, answers);
    const DateTime start{2027, 1, 4, 12};
    struct Case {
        DateTime now;
        std::vector<std::string> live;
    };
    // The last second counts: "a" is live at 60 seconds and gone at 61. A duration of 0, or none
    // given, means no end, an unreadable start keeps "c" out altogether, and the answer false
    // leaves "b" live.
    for (const Case& each :
         {Case{start.AddSeconds(-1), {}}, Case{start, {"a", "b"}},
          Case{start.AddSeconds(60), {"a", "b"}}, Case{start.AddSeconds(61), {"b"}},
          Case{start.AddDays(1), {"b", "d"}}}) {
        std::vector<std::string> live;
        for (const auto& announcement : evaluator.GetAvailableAnnouncements(each.now)) {
            live.push_back(announcement.id);
        }
        EXPECT_EQ(live, each.live) << each.now.UnixSeconds();
    }
    answers.push_back({"b", true});  // the first answer for an id is the one that counts
    EXPECT_FALSE(evaluator.HasAnnouncementBeenShown("b"));
    // The evaluator was built before this answer existed and still has to find it, so it reads the
    // caller's list and not a snapshot.
    answers.insert(answers.begin(), {"a", true});
    EXPECT_TRUE(evaluator.HasAnnouncementBeenShown("a"));
}

}  // namespace
}  // namespace corvane::test
