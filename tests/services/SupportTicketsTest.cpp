/*
 * Files tickets from two logged-in phones, writes an answers file keyed by ticket id, and reads
 * the tickets back through the same cloud function route. The ids are handed out by the services
 * at run time, so the tickets have to be filed before that file can be written. The last step
 * replaces the file with text that does not parse and reads once more.
 */
#include "support/ServicesPhone.h"

namespace corvane::services {
namespace {

Json Support(Phone& phone, const std::string& function, const Json& inputs = Json::Object()) {
    return phone.Call("ExecuteFunction",
                      Json::Object({{"FunctionName", function}, {"FunctionParameter", inputs}})
                          .Dump())["FunctionResult"];
}

Json File(Phone& phone, const std::string& subject) {
    return Support(phone, "SubmitSupportTicket",
                   Json::Object({{"subject", subject},
                                 {"body", "My coins went missing."},
                                 {"email", "ann@example.com"}}))["data"]["id"];
}

TEST(SupportTickets, SupportsAnswerReachesOnlyTheTicketsOwner) {
    Phone ann{"ann"}, bob{"bob"};
    ann.LogIn();
    bob.LogIn();
    const Json first = File(ann, "Coins"), second = File(ann, "Lives"), bobs = File(bob, "Gems");
    // JSON object keys are strings, so the numeric ids are turned into text here.
    test::PutServiceFile("support-answers.json",
                         Json::Object({{std::to_string(first.AsInt()), "We put 500 coins back."},
                                       {std::to_string(bobs.AsInt()), ""}})
                             .Dump());

    const Json tickets = Support(ann, "GetSupportTickets")["data"];
    ASSERT_EQ(tickets.Size(), 2u);
    // The newest ticket comes first: `second` is item 0 and `first`, the answered one, is item 1.
    EXPECT_EQ(tickets.Items()[0]["id"], second);
    EXPECT_EQ(tickets.Items()[0]["status"], Json("open"));
    EXPECT_FALSE(tickets.Items()[0].Contains("answer"));
    EXPECT_EQ(tickets.Items()[1]["status"], Json("answered"));
    EXPECT_EQ(tickets.Items()[1]["answer"], Json("We put 500 coins back."));

    // An empty answer is none, and a broken file leaves the last good answers standing.
    EXPECT_EQ(Support(bob, "GetSupportTickets")["data"].Items()[0]["status"], Json("open"));
    test::PutServiceFile("support-answers.json", "{ torn");
    EXPECT_EQ(Support(ann, "GetSupportTickets")["data"].Items()[1]["status"], Json("answered"));
}

}  // namespace
}  // namespace corvane::services
