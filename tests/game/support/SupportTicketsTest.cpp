/*
 * Tests what goes into a support ticket: its subject, its tags and its body, along with the
 * parsing of comma-separated fields and email addresses. TicketWriter builds the ticket's parts
 * from the player's text and the game's state. It also announces the player's address through a
 * signal, which is why one test has to run frames.
 */
#include "engine/support/EmailAddress.h"
#include "engine/support/Preferences.h"
#include "game/support/SupportTickets.h"
#include "game/support/public/SupportSignals.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace support;

TEST(SupportTickets, TheSubjectNamesThePlayerAndTheFirstLineAsFarAsATitleHolds) {
    const TicketWriter writer;
    struct Case {
        const char* body;
        const char* subject;
    };
    // The name is trimmed and cut to its first word, and only the first line of the body is used.
    // Long text ends after at most 40 characters: the English line stops at the last whole word,
    // after 39, while the Japanese one has no spaces and is cut at 40 characters, not bytes.
    for (const Case& each : {
             Case{"Hello there", "Ann has requested Support about Hello there"},
             Case{"  I need help now\nThe level froze.",
                  "Ann has requested Support about I need help now"},
             Case{"My purchase of the big gem pack did not arrive after I paid",
                  "Ann has requested Support about My purchase of the big gem pack did not\u2026"},
             Case{"購入したジェムが届きません。支払いは済んでいるのに、アプリを再起動しても何も変わ"
                  "りませんでした。",
                  "Ann has requested Support about "
                  "購入したジェムが届きません。支払いは済んでいるのに、アプリを再起動しても何も変わ"
                  "\u2026"},
         }) {
        EXPECT_EQ(writer.GetSubjectOfTicket(each.body, "   Ann Smith", ""), each.subject);
    }
}

TEST(SupportTickets, TheSubjectIsInTheGamesLanguage) {
    // Set before the writer is built, so that it starts out in German.
    Preferences::SetString("LocalSavedLanguage", "German");
    const TicketWriter writer;
    EXPECT_EQ(writer.GetSubjectOfTicket("Hallo", "Ann Smith", ""),
              "Ann bittet den Support um Hilfe: Hallo");
    // A filled subject field replaces the body's first line, and the player's full name is then
    // used instead of the first name.
    EXPECT_EQ(writer.GetSubjectOfTicket("Hallo", "Ann Smith", "", "Erstattung"),
              "Ann Smith hat angefragt: Erstattung");
}

TEST(SupportTickets, AnAddressIsAnnouncedOnTheNextFrameUnlessTheSubjectFieldIsFilled) {
    std::vector<std::string> heard;
    // Carries nothing; it only serves as the owner of the subscription.
    struct Listener : engine::Tracked {
    } listener;
    SignalManager::Subscribe<UserEmailReceivedSignal>(
        &listener,
        [&heard](const UserEmailReceivedSignal& signal) { heard.push_back(signal.userEmail); });
    const TicketWriter writer;
    EXPECT_EQ(writer.GetSubjectOfTicket("Hi there", "Ann Smith", "ann@example.org", "Refund"),
              "Ann Smith has requested for Refund");
    // A frame has to pass before the silence proves anything, since an announcement would come
    // only then.
    Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(writer.GetSubjectOfTicket("Hi there", "Ann Smith", "ann@example.org", ""),
              "Ann has requested Support about Hi there");
    // Still empty right after the call: the signal waits for the next frame, so listeners never
    // run inside GetSubjectOfTicket.
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_THAT(heard, testing::ElementsAre("ann@example.org"));
}

TEST(SupportTickets, TheLastArticlesLabelsJoinOneTicket) {
    TicketWriter writer;
    writer.SaveTagsFromCurrentArticleForTicket({"a", "b"});
    // The article's labels follow the ticket's own and are used up by this call, so the next
    // ticket gets none of them.
    EXPECT_THAT(writer.AddTagsInTicketFromLastArticle({"x"}), testing::ElementsAre("x", "a", "b"));
    EXPECT_THAT(writer.AddTagsInTicketFromLastArticle({"x"}), testing::ElementsAre("x"));
}

TEST(SupportTickets, TheBodyKeepsThePlayersWordsFirst) {
    const std::string body = TicketWriter().AddPreFilledInfoInTicketBody("It broke");
    EXPECT_TRUE(body.starts_with("It broke\n\n=============="));
    EXPECT_EQ(body.find("- Player ID:"), std::string::npos);  // nobody is logged in
    std::size_t at = 0;
    for (const char* piece :
         {"\n- Game Version: ", "**Game Data**\n\n- Current Level: ", "\n- Payer: False",
          "\n- Life Time Value: 0", "\n- Installed On: ", "**Tech Information**",
          "\n- Aws Config: ", "\n- Firebase Id: ", "**Device Information**",
          "**CPU Information**\n- Type: ", "\n- Count: ", "\n- Frequency: ",
          "**Graphic Support Information**", "\n- Max Texture Size: 8192", "**Other Info**",
          "\n- HDR Support: None"}) {
        // Each search starts from the previous hit, so the pieces must appear in this order and
        // not merely somewhere in the body.
        const std::size_t found = body.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece;
        at = found;
    }
}

TEST(SupportTickets, CommaSeparatedFieldsKeepQuotedCommas) {
    // The comma inside quotes does not split, and the quotes stay part of the field. Empty input
    // still gives one empty field.
    EXPECT_THAT(SplitCsv(R"(a,"b,c",d)"), testing::ElementsAre("a", R"("b,c")", "d"));
    EXPECT_THAT(SplitCsv(""), testing::ElementsAre(""));
}

TEST(EmailAddress, ReadsAsTheFormHasAlwaysAskedAndInOnePass) {
    for (const char* good : {"ann@example.org", "Ann.Smith_1@mail.example.co", "ab@cd.ef",
                             "ann@example", "a-b@mail-1.example.museum"}) {
        EXPECT_TRUE(engine::IsEmailAddress(good)) << good;
    }
    for (const char* bad : {"", "a@example.org", "1ann@example.org", "ann@x.org", "ann@example.o",
                            "ann@example.org1", "ann@@example.org", "ann example@example.org",
                            "ann@exa_mple.org", "ann@abc", "ann@example.org\n"}) {
        EXPECT_FALSE(engine::IsEmailAddress(bad)) << bad;
    }
    // Typed text that would make a backtracking matcher try every way of splitting it.
    const std::string typed = "ann@" + std::string(200000, 'a') + "-";
    EXPECT_FALSE(engine::IsEmailAddress(typed));
}

}  // namespace
}  // namespace corvane::test
