/*
 * Drives the services from outside, as phones sending requests, and then checks the answers, the
 * database rows or the bytes on disk. Most tests share the instance from test::UseLocalServices;
 * those about restarts, second instances or damaged files build Services on folders of their own
 * and point a phone there through its at field. A phone carries state from call to call (its
 * player, ticket, request id, last status and error), so the order of calls matters, and an id
 * must be cleared before a call that should go without one. Time passes by Clock::Skip, except
 * where threads really have to meet.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/cloud/CloudErrorCode.h"
#include "services/functions/CloudFunction.h"
#include "support/LocalServices.h"
#include "support/ServicesPhone.h"

namespace corvane::services {
namespace {

using namespace testing;
using enum platform::CloudErrorCode;

// This is a plain pointer, so the places that extend it wrap the other part in std::string; two C
// strings cannot be joined with +.
constexpr const char* kAccounts = "/api/ns/customer/affiliatecv";

// Goes straight to the shared instance without a phone, so neither a ticket nor a request id is
// sent.
HttpResponse Get(const std::string& url) { return test::UseLocalServices().Handle({"GET", url}); }

/// Everything the services keep on disk, as one text.
std::string StoredBytes(const std::string& folder) {
    std::string bytes;
    // Subfolders are read too, in no fixed order, and a file that cannot be read counts as empty.
    // The result is fit for searching, not for comparing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += ReadFile(entry.path().string()).value_or("");
    }
    return bytes;
}

/// As the game enciphers its account fields.
std::string Encipher(const std::string& text) {
    // The key is the one that the shared instance publishes, so this suits requests to that
    // instance. A test with keys of its own seals with those instead.
    const std::string key =
        Json::Parse(Get("/config").body)["EncryptionData"]["EncryptionData"]["CvLoginEncryptionKey"]
            .AsString();
    return ToBase64(AesSeal(text, key));
}

// Ann saves three fields and Bob tries both to overwrite and to read them. Only a field saved as
// public may reach him, and even then not the device information.
TEST(Services, PlayerDataNeedsATicketAndStaysPrivate) {
    Phone ann{"ann"}, bob{"bob"};
    ann.Call("GetUserData");
    EXPECT_EQ(ann.error, NotAuthenticated);
    // The key holds a quote and an SQL comment mark, which would break a statement put together by
    // joining text. It must come back as an ordinary field.
    ann.LogIn().Call("UpdateUserData", R"({"Data": {"Diary'; --": "secret"}})");
    ann.Call("UpdateUserData",
             R"({"Data": {"Room": "blue", "AccountDeviceInfo": "ann"}, "Permission": "Public"})");
    bob.LogIn().Call("UpdateUserData", R"({"PlayFabId": $, "Data": {"Room": "ruined"}})",
                     ann.player);

    Json seen = bob.Call("GetUserData", R"({"PlayFabId": $})", ann.player);
    // Of Ann's three fields Bob sees only Room: the diary was not made public, and
    // AccountDeviceInfo is held back although it was saved with the same public permission.
    EXPECT_EQ(seen["Data"].Size(), 1u);
    EXPECT_EQ(seen["Data"]["Room"]["Value"], Json("blue"));
    EXPECT_THAT(bob.Call("GetPlayerCombinedInfo", R"({"PlayFabId": $})", ann.player).Dump(),
                Not(HasSubstr("\"ann\"")));

    // A new phone with the same name logs in to the same player. The version is 2 for Ann's two
    // saves, so Bob's attempt to write under her id did not count here.
    Json own = Phone{"ann"}.LogIn().Call("GetUserData");
    EXPECT_EQ(own["Data"].Size(), 3u);
    EXPECT_EQ(own["DataVersion"], Json(2));
    // After 31 days the old ticket no longer opens a session, even for a call as plain as GetTime.
    Clock::Skip(31 * 86400);
    ann.Call("GetTime");
    EXPECT_EQ(ann.error, NotAuthenticated);
}

// A child process runs the services, saves once and is then killed outright. What the parent finds
// on opening the same folder must therefore have been on disk when the answer was given.
TEST(Services, AnAcknowledgedWriteSurvivesAKill) {
    const std::string folder = Paths::Data() + "/killed";
    // The child sends one byte through this pipe once its save is answered, so the parent does not
    // kill it too early.
    int acknowledged[2];
    ASSERT_EQ(pipe(acknowledged), 0);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        // The services are built after the fork, so the child opens this database itself and the
        // parent holds no connection to it.
        Services services(folder);
        Phone ann{"ann"};
        ann.at = &services;
        ann.LogIn().Call("UpdateUserData", R"({"Data": {"Diary": "kept"}})");
        const char done = ann.status == 200 ? 'y' : 'n';
        (void)!write(acknowledged[1], &done, 1);
        pause();  // the test kills it here, with no chance to close anything
        // Reached only if a handled signal ends the pause. It leaves without running destructors
        // or the parent's remaining tests in the child.
        _exit(0);
    }
    // The parent must give up its own copy of the writing end. While it stayed open, the read
    // below would wait forever for a child that died before writing.
    close(acknowledged[1]);
    char done = 0;
    EXPECT_EQ(read(acknowledged[0], &done, 1), 1);  // ends as the child does, whatever happens
    kill(server, SIGKILL);
    // Waits until the child is really gone, so its locks are released before the folder is opened
    // again.
    waitpid(server, nullptr, 0);
    ASSERT_EQ(done, 'y');

    Services again(folder);
    Phone ann{"ann"};
    ann.at = &again;
    EXPECT_EQ(ann.LogIn().Call("GetUserData")["Data"]["Diary"]["Value"], Json("kept"));
}

TEST(Services, AnAnswerKeptByAnEarlierVersionIsStillTheFirstAnswer) {
    const std::string folder = Paths::Data() + "/earlier";
    {
        Services services(folder, test::DatabaseFor(folder));
        Phone ann{"ann"};
        ann.at = &services;
        ann.LogIn();
        // As an earlier version kept it: under the player and the id, in the clear, in its table.
        services.database.Run(
            "INSERT INTO requestAnswers VALUES (?1, 'earlier id', 'UpdateUserData', ?2, ?3)",
            {ann.player, R"({"code": 200, "status": "OK", "data": {"DataVersion": 7}})", Now()});
        // With its row gone from migrations, the step runs again at the next start and finds the
        // row inserted above, as it would on a database of that age.
        services.database.Run("DELETE FROM migrations WHERE name = 'one store of kept answers'");
        // A bare Run leaves its transaction open, so without this commit the next instance would
        // see neither change.
        services.database.Commit();
    }
    Services again(folder, test::DatabaseFor(folder));
    Phone ann{"ann"};
    ann.at = &again;
    ann.LogIn().requestId = "earlier id";
    // A real first save would answer version 1, so 7 can come only from the kept row.
    EXPECT_EQ(ann.Call("UpdateUserData", R"({"Data": {"Diary": "twice"}})")["DataVersion"],
              Json(7));
    ann.requestId.clear();
    // The diary is empty, so the resend was answered without being carried out.
    EXPECT_TRUE(ann.Call("GetUserData")["Data"]["Diary"].IsNull());
    EXPECT_TRUE(again.database.Value("SELECT COUNT(*) FROM requestAnswers").AsInt() == 0);
}

TEST(Services, AnAnswerKeptUnderWholeFingerprintsIsStillTheFirstAnswer) {
    const std::string folder = Paths::Data() + "/whole";
    // The same text is fingerprinted into the old row and sent later as the request. A difference
    // of one byte would make it another request under a used id.
    const std::string id = "earlier id", body = R"({"Data": {"Diary": "twice"}})";
    {
        Services services(folder, test::DatabaseFor(folder));
        Phone ann{"ann"};
        ann.at = &services;
        ann.LogIn();
        // As the version before kept it: whole fingerprints, and the answer sealed under the id.
        services.database.Run("INSERT INTO keptAnswers VALUES (?1, ?2, ?3, ?4)",
                              {Fingerprint("request\n" + ann.player + "\n" + id),
                               Fingerprint(id + "\n/Client/UpdateUserData\n" + body),
                               engine::ToBase64(engine::AesSeal(R"({"kept": {"DataVersion": 7}})",
                                                                engine::Sha256("answer\n" + id))),
                               Now()});
        // Forgetting that this step was done makes the next start convert the old row inserted
        // above.
        services.database.Run("DELETE FROM migrations WHERE name = 'kept answers as numbers'");
        services.database.Commit();
    }
    Services again(folder, test::DatabaseFor(folder));
    Phone ann{"ann"};
    ann.at = &again;
    ann.LogIn().requestId = id;
    EXPECT_EQ(ann.Call("UpdateUserData", body)["DataVersion"], Json(7));
    // The same id with another body does not match the kept fingerprint, so it is refused with 409
    // instead of being given the answer of the first.
    ann.Call("UpdateUserData", R"({"Data": {"Diary": "other"}})");
    EXPECT_EQ(ann.status, 409);
    ann.requestId.clear();
    EXPECT_TRUE(ann.Call("GetUserData")["Data"]["Diary"].IsNull());
    // The old table is empty by now: the row did not stay behind in its former shape.
    EXPECT_EQ(again.database.Value("SELECT COUNT(*) FROM keptAnswers"), Json(0));
}

TEST(Services, AKeptAnswerIsOnlyTheNumbersThatTheDeviceLearns) {
    Services& services = test::UseLocalServices();
    Phone ann{"ann"};
    ann.LogIn();
    // Sets the id and leaves it on the phone, so a later call that should have none must clear it
    // first.
    const auto save = [&](const char* id, const char* diary) {
        ann.requestId = id;
        return ann.Call("UpdateUserData", R"({"Data": {"Diary": $}})", diary)["DataVersion"];
    };
    EXPECT_EQ(save("first", "one"), Json(1));
    EXPECT_EQ(save("second", "two"), Json(2));
    // The first, sent again after the second: its own version, and nothing written again.
    EXPECT_EQ(save("first", "one"), Json(1));
    // The id was used for the diary "one", so sending "three" under it is a conflict and must not
    // be written.
    save("first", "three");
    EXPECT_EQ(ann.status, 409);
    ann.requestId.clear();
    EXPECT_EQ(ann.Call("GetUserData")["Data"]["Diary"]["Value"], Json("two"));
    std::vector<std::string> kept;
    for (const Json& row : services.database.Rows("SELECT answer FROM keptReplies ORDER BY at"))
        kept.push_back(row["answer"].AsString());
    // Four saves were sent but only two were carried out, and each left just its version number: 1
    // for the first and 2 for the second.
    EXPECT_THAT(kept, UnorderedElementsAre("[1]", "[2]"));
}

TEST(Services, ADeviceForgetsTheAnswersItHoldsAndNoLateCopyOfThemIsDoneAgain) {
    Services& services = test::UseLocalServices();
    Phone ann{"ann"}, bob{"bob"};
    ann.LogIn();
    bob.LogIn();
    // Numbered as the game numbers its requests: its time, a random part, the device's tag, and
    // the request's number on that device.
    const auto idOf = [](const char* device, int number) {
        // For example, number 3 on device 0a0b0c0d ends in "-0a0b0c0d3": the tag has a fixed eight
        // characters and the number follows it directly.
        return "t1767225600-" + std::string(32, 'a') + "-" + device + std::to_string(number);
    };
    // The id also serves as the diary text, so saving again with the same id sends the same body
    // and counts as a resend, not as a conflict.
    const auto save = [&](Phone& phone, const std::string& id, std::int64_t held) {
        phone.requestId = id;
        phone.answersHeld = held;
        return phone.Call("UpdateUserData", R"({"Data": {"Diary": $}})", id)["DataVersion"];
    };
    // The id is cleared first, since the read must not pass as a resend of the last save.
    const auto version = [&](Phone& phone) {
        phone.requestId.clear();
        return phone.Call("GetUserData")["DataVersion"];
    };
    const auto kept = [&] {
        return services.database.Value("SELECT count(*) FROM numberedReplies WHERE number >= 0")
            .AsInt();
    };
    // Each save raises the version by one, so number 0 gives version 1 and number 32 gives version
    // 33. That is the answer the resend of 32 must bring below.
    for (int number = 0; number <= 32; ++number) save(ann, idOf("0a0b0c0d", number), number);
    ASSERT_EQ(version(ann), Json(33));
    // Told at the 16th and the 32nd that every answer below it is held: those went.
    EXPECT_EQ(kept(), 1);

    // held is what the phone tells about the answers it has; a null answer goes with the 410 of a
    // request whose answer was forgotten.
    struct Case {
        const char* what;
        int number;
        std::int64_t held;
        Json answer;
        int status;
    };
    // The order matters, since each case builds on the state left by those before it. Number 48 is
    // a new save and gives version 34; it also moves the point past 32, so the last case is
    // refused although 32 was still answered in the second one.
    const std::vector<Case> cases{
        {"a late copy of one held", 3, 32, Json(), 410},
        {"a resend of one not yet held", 32, 32, Json(33), 200},
        // No device holds the answer to what it is sending: told so, it is not believed.
        {"a request that tells that it holds its own answer", 48, 1000, Json(34), 200},
        {"its resend", 48, 48, Json(34), 200},
        {"a late copy of one held since, telling less", 32, 0, Json(), 410},
    };
    for (const auto& [what, number, held, answer, status] : cases) {
        EXPECT_EQ(save(ann, idOf("0a0b0c0d", number), held), answer) << what;
        EXPECT_EQ(ann.status, status) << what;
        if (status == 410) {
            EXPECT_EQ(ann.error, platform::CloudErrorCode::RequestTooOld) << what;
        }
    }
    // Of the five cases only the first sending of 48 wrote something, so the version went from 33
    // to 34 and no further.
    EXPECT_EQ(version(ann), Json(34));

    // Another player whose device drew the same tag forgets nothing of ann's.
    for (int number = 50; number <= 70; ++number) {
        // These 21 saves carry Ann's tag and numbers above her 48. If answers were forgotten by
        // tag alone, without the player, hers would be gone after them.
        save(bob, idOf("0a0b0c0d", number), number);
        EXPECT_EQ(bob.status, 200);
    }
    EXPECT_EQ(save(ann, idOf("0a0b0c0d", 48), 48), Json(34));
    EXPECT_EQ(version(ann), Json(34));
    // Nor does ann's other device, with a tag of its own.
    for (int number = 50; number <= 70; ++number) save(ann, idOf("1a2b3c4d", number), number);
    EXPECT_EQ(save(ann, idOf("0a0b0c0d", 48), 48), Json(34));

    // The launch after it on that device tells its point: its last answers, fewer than are
    // forgotten at once, go then, and a late copy of one is refused. Bob's stay.
    ann.earlierHeld = "0a0b0c0d49";
    // The point is the tag 0a0b0c0d followed by 49, so the answer to 48 lies below it and goes.
    // The save that tells it comes from a new tag, whose own numbers begin at 0.
    save(ann, idOf("5e6f7a8b", 0), 0);
    EXPECT_EQ(ann.status, 200);
    ann.earlierHeld.reset();
    EXPECT_EQ(save(ann, idOf("0a0b0c0d", 48), 48), Json());
    EXPECT_EQ(ann.status, 410);
    // Bob saved numbers 50 to 70, which makes 21 versions. His last answer is still there although
    // Ann's device with the same tag was cleared.
    EXPECT_EQ(save(bob, idOf("0a0b0c0d", 70), 70), Json(21));
}

TEST(Services, KeepNoPasswordOrTicketAsGiven) {
    // Also not in the answers kept for requests sent before a session, under their ids.
    Phone ann{"ann"};
    ann.requestId = std::string(32, 'a');
    // Sent under an id, so an answer that carries a ticket is among those that may be kept.
    ann.LogIn();
    ann.requestId.clear();
    ann.Call("AddUsernamePassword",
             R"({"Username": "ann", "Email": "ann@a.bc", "Password": "Sesame-123"})");
    ann.requestId = std::string(32, 'b');
    ann.Post(kAccounts + std::string("/unsec/register"),
             Json::Object({{"emailId", Encipher("ann@a.bc")},
                           {"password", Encipher("Open-sesame")},
                           {"confirmPassword", Encipher("Open-sesame")}}));
    ASSERT_EQ(ann.status, 200);
    ann.requestId = std::string(32, 'c');
    const std::string token =
        ann.Post("/social/login",
                 Json::Object({{"name", "Ann"}, {"password", "Sesame-123"}}))["accessToken"]
            .AsString();
    // An empty text is found at the start of every other text, so an empty token would fail the
    // search below for the wrong reason.
    ASSERT_FALSE(token.empty());
    const std::string stored = StoredBytes(test::UseLocalServices().folder);
    for (const std::string& secret :
         {std::string("Sesame-123"), std::string("Open-sesame"), ann.ticket, token}) {
        // The search covers the passwords as well as the ticket and the token that the services
        // gave out themselves.
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }
}

TEST(Services, ExpiredAnswersArePrunedApartFromTheRequestsInSmallBatches) {
    Services& services = test::UseLocalServices();
    Phone ann{"ann"};
    ann.LogIn();
    const auto kept = [&] {
        return services.database.Value("SELECT count(*) FROM keptReplies").AsInt();
    };
    // Each change has its own id and so leaves a row of its own, 450 in all.
    for (int change = 0; change < 450; ++change) {
        ann.requestId = "kept-" + std::to_string(change);
        ann.Call("UpdateUserData", R"({"Data": {"page": ")" + std::to_string(change) + R"("}})");
    }
    ASSERT_EQ(kept(), 450);
    Clock::Skip(kAnswerKeptSeconds + 1);
    // A request after their time leaves them to the pruning, whatever their number.
    ann.requestId.clear();
    ann.LogIn();
    ann.requestId = "kept-late";
    ann.Call("UpdateUserData", R"({"Data": {"page": "late"}})");
    // The 450 expired rows are still there beside that of kept-late. The login went without an id
    // and added none, and no request did the clearing on its way.
    EXPECT_EQ(kept(), 451);
    // One call goes on until all 450 are gone and returns how many it removed; the row of
    // kept-late is still within its time.
    EXPECT_EQ(services.PruneExpired(), 450);
    EXPECT_EQ(kept(), 1);
    // A file gives their room back to the disk.
    if (!services.database.IsShared()) {
        // Counts the pages that lie unused inside the file. Zero means that the file itself became
        // smaller, not just that its rows were deleted.
        EXPECT_EQ(services.database.Value("PRAGMA freelist_count").AsInt(), 0);
    }
    EXPECT_EQ(services.PruneExpired(), 0);
}

TEST(Services, PruningThatFindsAnotherWriterAtTheStartWaitsForItsNextTime) {
    // On a file: a server's serialisable transaction held open this long would hold back how soon
    // it forgets the others' that are done, every schema's, and turn them away.
    const std::string folder = Paths::Data() + "/held";
    Services holder(folder);
    Phone ann{"ann"};
    ann.at = &holder;
    ann.LogIn();
    // Another instance on the same database writes, and holds it past the pruning's wait.
    holder.database.Run("INSERT INTO migrations VALUES ('held')");
    Services pruning(folder);
    // Zero here means that the pruning gave up its turn: it neither waits without end nor throws
    // while the other instance holds the write.
    EXPECT_EQ(pruning.PruneExpired(), 0);
    holder.database.RollBack();
    // This zero has another reason: the database is free again, but nothing in it has expired.
    EXPECT_EQ(pruning.PruneExpired(), 0);
    ann.at = &pruning;
    EXPECT_EQ(ann.LogIn().status, 200);
}

TEST(Services, OnAServerATransactionThatWaitedForAWriterAloneSeesAllThatItWrote) {
    Services& services = test::UseLocalServices();
    if (!services.database.IsShared()) GTEST_SKIP() << "On the file, readers go beside a writer";
    Database& database = services.database;
    // Tells the main thread that the write is done and the lock is held; only then may it begin
    // its own read.
    std::atomic<bool> hasWritten = false;
    std::thread alone([&] {
        // As a request run again: it holds the writers' lock alone from before its first read.
        Database::WriteFromTheStart(true);
        database.Run("INSERT INTO migrations VALUES ('written alone')");
        hasWritten = true;
        // Keeps the lock long enough for the main thread to start reading before the commit.
        // Without the pause it could arrive afterwards and the test would show nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        database.Commit();
        Database::WriteFromTheStart(false);
    });
    while (!hasWritten) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Begun while the other held the lock alone, it waits for it, and then reads what it wrote.
    EXPECT_FALSE(database.Value("SELECT 1 FROM migrations WHERE name = 'written alone'").IsNull());
    // The read opened a transaction on this thread as well, and it has to end before the test
    // does.
    database.Commit();
    alone.join();
}

// Ann's function reads, gives Bob a chance to save, and then writes. The function counts its own
// runs, so being run again after a conflict would show as 2.
TEST(Services, AChangeUnderAnIdOnTheFileIsDoneOnceWhileOthersWrite) {
    // It reads, and another device's save goes in before it writes: a change that had not taken
    // the writers' turn before its read would have to run again.
    static std::atomic<int> runs = 0;
    // The handler captures nothing, so what it shares with the test is static. The values are set
    // again below because statics keep them when the test is repeated in one process.
    static std::atomic<bool> hasRead = false, hasOtherSaved = false;
    runs = 0;
    hasRead = hasOtherSaved = false;
    // Building this object is enough to make the name callable through ExecuteFunction, so it has
    // to live until the request is done.
    const CloudFunction counted("CountedOnce", [](const Call& call) {
        call.database.Value("SELECT count(*) FROM migrations");
        if (++runs == 1) {
            hasRead = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            // The wait has an end because Bob cannot save while Ann holds the writers' turn.
            // Waiting for him without a limit would block both.
            while (!hasOtherSaved && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        call.database.Run("INSERT INTO migrations VALUES (?1)", {"counted " + call.player});
        return Json::Object();
    });
    Services services(Paths::Data() + "/besideOthers");
    Phone ann{"ann"}, bob{"bob"};
    ann.at = bob.at = &services;
    ann.LogIn();
    bob.LogIn();
    std::thread other([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Gives up after ten seconds, so the thread can still be joined if the function never
        // runs.
        while (!hasRead && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bob.Call("UpdateUserData", R"({"Data": {"page": "1"}})");
        hasOtherSaved = true;
    });
    ann.requestId = "once";
    ann.Call("ExecuteFunction", R"({"FunctionName": "CountedOnce", "FunctionParameter": {}})");
    other.join();
    EXPECT_EQ(ann.status, 200);
    EXPECT_EQ(bob.status, 200);
    // One run and status 200 for both: Bob's save waited for Ann's change and did not force it to
    // start over.
    EXPECT_EQ(runs, 1);
}

TEST(Services, AMalformedRequestChangesNothing) {
    Phone ann{"ann"};
    ann.LogIn();
    // Among these are an unclosed object, a list in place of an object, a number where text is
    // due, an overlong value, brackets nested 100,000 deep and three million spaces. Several also
    // hold a valid field "a", which would show up if a request were carried out in part.
    for (const std::string& body :
         {std::string("{"), std::string("[]"), std::string(R"({"Data": {"a": "1", "b": 2}})"),
          std::string(R"({"Data": {"a": "1"}, "KeysToRemove": [1]})"),
          R"({"Data": {"a": "1", "b": ")" + std::string(400'000, 'x') + "\"}}",
          std::string(100'000, '['), std::string(3'000'000, ' ')}) {
        ann.Call("UpdateUserData", body);
        EXPECT_THAT(ann.status, AnyOf(400, 413));
    }
    // Version 0 and no data: not even the valid fields of the refused requests were saved.
    EXPECT_EQ(ann.Call("GetUserData"), Json::Parse(R"({"DataVersion": 0, "Data": {}})"));
}

TEST(Services, AnIdentityLeadsToOnePlayer) {
    Phone ann{"ann"}, bob{"bob"};
    // Asks for a new token on each call; two tokens for the same name stand for the same identity,
    // which the later logins rely on.
    const auto tokenOf = [&](const char* name) {
        return ann.Post("/social/login", Json::Object({{"name", name}}))["accessToken"].AsString();
    };
    const std::string link = R"({"AccessToken": $})";
    ann.LogIn().Call("LinkFacebookAccount", link, tokenOf("Ann"));
    ann.Call("LinkCustomID", R"({"CustomId": "a"})");
    // Ann already has a linked identity of this kind, so a second one is refused and does not
    // replace the first.
    ann.Call("LinkFacebookAccount", link, tokenOf("Other"));
    EXPECT_EQ(ann.error, AccountAlreadyLinked);

    bob.LogIn().Call("LinkFacebookAccount", link, tokenOf("Ann"));
    EXPECT_EQ(bob.error, LinkedAccountAlreadyClaimed);
    bob.Call("LinkCustomID", R"({"CustomId": "a"})");
    EXPECT_EQ(bob.error, LinkedIdentifierAlreadyClaimed);
    bob.Call("LoginWithFacebook", link, "forged");
    EXPECT_EQ(bob.error, InvalidFacebookToken);
    // From here on Bob's phone is logged in as Ann's player, so the user name and password added
    // next become hers. That is why the password login at the end leads to her id.
    EXPECT_EQ(bob.Call("LoginWithFacebook", link, tokenOf("Ann"))["PlayFabId"], Json(ann.player));

    bob.Call("AddUsernamePassword",
             R"({"Username": "ann", "Email": "ann@a.bc", "Password": "Sesame-123"})");
    bob.Call("LoginWithPlayFab", R"({"Username": "ann", "Password": "Sesame-124"})");
    EXPECT_EQ(bob.error, InvalidUsernameOrPassword);
    EXPECT_EQ(bob.Call("LoginWithPlayFab",
                       R"({"Username": "ann", "Password": "Sesame-123"})")["PlayFabId"],
              Json(ann.player));
}

// Gives each test an account that is registered but not yet verified on a device, and two phones:
// home, which registered it, and away, which did not. SendCode must come before Verify, since it
// stores the reference that Verify sends along with the code.
class AccountService : public Test {
protected:
    static std::string Secret(const std::string& text) { return Encipher(text); }

    Json Register() {
        return home.Post(kAccounts + std::string("/unsec/register"),
                         Json::Object({{"emailId", Secret(address)},
                                       {"password", Secret("Sesame-123")},
                                       {"confirmPassword", Secret("Sesame-123")}}));
    }
    /// Answers the code, as the mailbox has it.
    std::string SendCode() {
        // Each new code replaces the reference, so Verify tries a code against the latest sending
        // only.
        reference = home.Post(kAccounts + std::string("/unsec/sendOtp"),
                              Json::Object({{"contactDetail", Secret(address)}}))["referenceId"];
        return home.Post("/mailbox", Json::Object({{"address", address}}))["messages"]
            .Items()
            .at(0)["code"]
            .AsString();
    }
    bool Verify(Phone& phone, const std::string& code) {
        phone.Post(kAccounts + std::string("/unsec/verifyOtp"),
                   Json::Object({{"otp", Secret(code)}, {"referenceId", reference}}));
        return phone.status == 200;
    }
    // The account id is enciphered anew for each login. CreateAccount is set, so a missing player
    // id means that the login was refused, not that the player was unknown.
    Json LogIn(Phone& phone) {
        return phone.Call("LoginWithCustomID", R"({"CustomId": $, "CreateAccount": true})",
                          Encipher(account))["PlayFabId"];
    }

    const std::string address = "ann@example.com";
    Phone home{"home"}, away{"away"};
    // Members are initialised in the order of their declaration, and Register uses address and
    // home, so both must stay above this one.
    const std::string account = Register()["CVID"].AsString();
    Json reference;
};

TEST_F(AccountService, AnAccountIdCountsOnlyWhereACodeWasVerified) {
    // Registering on this phone is not enough: without a verified code the account id opens
    // nothing, even here.
    EXPECT_TRUE(LogIn(home).IsNull());
    EXPECT_TRUE(Verify(home, SendCode()));
    const Json player = LogIn(home);
    EXPECT_TRUE(player.IsString());
    Register();
    EXPECT_EQ(home.status, 409);

    // The code verified at home does not count for another device; away needs one of its own.
    EXPECT_TRUE(LogIn(away).IsNull());
    const std::string code = SendCode();
    // Away may read the mailbox only with the account's password, while home read it in SendCode
    // without one.
    away.Post("/mailbox", Json::Object({{"address", address}, {"password", "guess"}}));
    EXPECT_EQ(away.status, 401);
    EXPECT_THAT(
        away.Post("/mailbox", Json::Object({{"address", address}, {"password", "Sesame-123"}}))
            .Dump(),
        HasSubstr(code));
    EXPECT_TRUE(Verify(away, code));
    // Both devices end at the same player, although each verified a code of its own.
    EXPECT_EQ(LogIn(away), player);
}

TEST_F(AccountService, ACodeIsSpentByUseByGuessingAndByTime) {
    std::string code = SendCode();
    // A single wrong guess leaves the code usable; the success after it is what spends it, as the
    // third call shows.
    EXPECT_FALSE(Verify(home, "wrong"));
    EXPECT_TRUE(Verify(home, code));
    EXPECT_FALSE(Verify(home, code));

    code = SendCode();
    // Five wrong guesses spend the code, so even the right one is refused afterwards.
    for (int guess = 0; guess < 5; ++guess) Verify(home, "wrong");
    EXPECT_FALSE(Verify(home, code));

    code = SendCode();
    // One second more than ten minutes, by which time the code has run out.
    Clock::Skip(601);
    EXPECT_FALSE(Verify(home, code));
}

TEST(Services, StoragePathsStayInTheirFolder) {
    test::PutServiceFile("storage/menus/a b.json", "{}");
    test::PutServiceFile("private.txt", "secret");
    EXPECT_EQ(Get("/storage/menus/a%20b.json").body, "{}");
    EXPECT_THAT(Get("/storage-list/menus").body, HasSubstr(R"("path":"menus/a b.json","size":2)"));
    // The three try plain dots, dots written as %2e, and a doubled slash that would make the rest
    // an absolute path. All get 404, the same as a file that does not exist.
    for (const char* url : {"/storage/../private.txt", "/storage/menus/%2e%2e/%2e%2e/private.txt",
                            "/storage//etc/passwd"}) {
        EXPECT_EQ(Get(url).status, 404) << url;
    }
    EXPECT_EQ(Get("/storage-list/..").body, "[]");
}

TEST(Services, ARuinedDatabaseOrOperatorFileDoesNotStopALaunch) {
    if (test::UseLocalServices().database.IsShared()) GTEST_SKIP() << "No file holds the database";
    test::PutServiceFile("services.db", std::string(5000, 'x'));
    test::PutServiceFile("remote-config.json", R"({"A": 1})");
    // This read comes while the file is still good, so its values are known before the file is
    // ruined; the next read has to fall back on them.
    Get("/config");
    test::PutServiceFile("remote-config.json", "{oops");
    EXPECT_EQ(Json::Parse(Get("/config").body)["A"], Json(1));
    // What needs the database answers 503, while the configuration and the page below are still
    // served.
    EXPECT_EQ(Phone{"ann"}.LogIn().status, 503);
    EXPECT_EQ(Get("/health").status, 503);
    EXPECT_EQ(Get("/services/index.php").status, 200);
}

TEST(Services, InsideTheGameARuinedDatabaseIsSetAsideAndAWholeOneKept) {
    const std::string folder = Paths::Data() + "/inside";
    MakeFolder(folder);
    Services::SetAsideIfDamaged(folder, folder + "/spare");  // none yet
    {
        Services services(folder);
        Phone ann{"ann"};
        ann.at = &services;
        EXPECT_EQ(ann.LogIn().status, 200);
    }
    Services::SetAsideIfDamaged(folder, folder + "/spare");
    // A whole database is left where it is, so nothing has been put into the damaged folder.
    EXPECT_FALSE(IsPlainFile(folder + "/damaged/services.db.1"));

    const std::string ruined(5000, 'x');
    WriteFile(folder + "/services.db", ruined);
    Services::SetAsideIfDamaged(folder, folder + "/spare");
    // The ruined file is kept byte for byte under the number 1, and its place is free for the new
    // database that the next start creates.
    EXPECT_EQ(ReadFile(folder + "/damaged/services.db.1"), ruined);
    Services services(folder);
    Phone bob{"bob"};
    bob.at = &services;
    EXPECT_EQ(bob.LogIn().status, 200);
    EXPECT_EQ(services.Handle({"GET", "/health"}).status, 200);
}

TEST(Services, InsideTheGameADamagedDatabaseComesBackFromItsSpareOrIsToldLost) {
    const std::string folder = Paths::Data() + "/kept", spares = Paths::Data() + "/spares";
    const std::string file = folder + "/services.db", spare = spares + "/services.db";
    MakeFolder(folder);
    EXPECT_FALSE(Services::SetAsideIfDamaged(folder, spares));  // a first launch loses nothing
    // Opens the services, keeps a spare, logs in and closes again on return, so the file can be
    // damaged between calls. The same id comes back only if the earlier database survived, since a
    // new one makes a new player.
    const auto player = [&] {
        Services services(folder);
        services.KeepSpare(spares);
        Phone ann{"ann"};
        ann.at = &services;
        return ann.LogIn().player;
    };
    const std::string ann = player();
    ASSERT_FALSE(ann.empty());
    ASSERT_TRUE(Database::IsWhole(spare));

    const auto garble = [](const std::string& path) {
        WriteFile(path, std::string(ReadFile(path)->size(), 'x'));
    };
    const auto empty = [](const std::string& path) { WriteFile(path, ""); };
    const auto remove = [](const std::string& path) { RemovePath(path); };
    for (const auto& damage :
         std::vector<std::function<void(const std::string&)>>{garble, empty, remove}) {
        damage(file);
        // False means that nothing was lost: the spare took the place of the damaged, emptied or
        // missing file. True is the answer when no whole copy is left.
        EXPECT_FALSE(Services::SetAsideIfDamaged(folder, spares));
        EXPECT_EQ(player(), ann);
    }
    // The garbled file was set aside as 1 and the emptied one as 2; the removed one left nothing
    // to set aside.
    EXPECT_EQ(ReadFile(folder + "/damaged/services.db.2"), "");

    // A damaged spare is never copied over the database, nor a damaged database over the spare.
    garble(spare);
    EXPECT_FALSE(Services::SetAsideIfDamaged(folder, spares));
    // The database was whole, so Ann is still there. This start also renews the garbled spare,
    // which the checks below find whole.
    EXPECT_EQ(player(), ann);
    garble(file);
    // The copy is refused because its source is damaged, and the whole spare it would have
    // replaced stays as it was.
    EXPECT_FALSE(Database::CopyWhole(file, spare));
    EXPECT_TRUE(Database::IsWhole(spare));

    // The database is still garbled from above, so emptying the spare leaves no whole copy and the
    // loss is reported.
    empty(spare);
    EXPECT_TRUE(Services::SetAsideIfDamaged(folder, spares));
    const std::string bob = player();
    // The phone has the same name as before, but the new database knows nothing of it and gives it
    // another player.
    EXPECT_NE(bob, ann);

    // Both gone, where the database has served: a loss still, not a first launch; so too when a
    // folder stands where the mark of its first start was.
    for (const bool isMarkDamaged : {false, true}) {
        // The first round leaves the mark as the services wrote it; the second puts a folder in
        // its place.
        if (isMarkDamaged) {
            remove(folder + "/services.db.served");
            MakeFolder(folder + "/services.db.served");
        }
        remove(file);
        remove(spare);
        EXPECT_TRUE(Services::SetAsideIfDamaged(folder, spares)) << isMarkDamaged;
        EXPECT_NE(player(), bob);
    }
}

TEST(Services, OnlyTheFieldKeyIsPublishedAndEveryFieldHasItsOwnVector) {
    EXPECT_EQ(Get("/health").status, 200);
    const Json keys = Json::Parse(Get("/config").body)["EncryptionData"]["EncryptionData"];
    EXPECT_FALSE(keys.Contains("DataStoringEncryptionKey"));
    const std::string key = keys["CvLoginEncryptionKey"].AsString();
    Phone ann{"ann"};
    const auto send = [&](const std::string& code) {
        ann.Post(kAccounts + std::string("/unsec/sendOtp"),
                 Json::Object({{"contactDetail", code}}));
        return ann.status;
    };
    // The key doubles as the vector here, which the services refuse as unreadable with 400. The
    // properly sealed field gets as far as the search for an account and ends in 404, so the two
    // codes tell the cases apart.
    EXPECT_EQ(send(ToBase64(AesEncrypt("nobody@a.bc", key, key))), 400);
    EXPECT_EQ(send(Encipher("nobody@a.bc")), 404);
}

TEST(Services, LoginIdsAreKeptAsFingerprintsAndOldOnesStillLogIn) {
    const std::string folder = Paths::Data() + "/older";
    const std::string fieldKey = "fedcba9876543210", storingKey = "0123456789abcdef";
    // Made with the storing key as its own vector, so the same account id gives the same text each
    // time. Ids of this older form must still lead to their player.
    const std::string oldCustomId = ToBase64(AesEncrypt("CV-0011", storingKey, storingKey));
    MakeFolder(folder);
    // Written before the services start on this folder, so that they work with these two keys and
    // the test can encipher with the same ones.
    WriteFile(
        folder + "/account-keys.json",
        Json::Object({{"CvLoginEncryptionKey", fieldKey}, {"DataStoringEncryptionKey", storingKey}})
            .Dump());
    {
        // Fills the tables directly, with login ids in the clear, and closes the database before
        // the services open it.
        Database older(folder + "/services.db");
        older.Run("INSERT INTO players (id, created) VALUES ('P1', 0), ('P2', 0)");
        older.Run(
            "INSERT INTO identities VALUES ('AndroidDevice', 'dev-1', 'P1'), ('Custom', ?1, 'P2')",
            {oldCustomId});
        // Records dev-2 as a device of CV-0011, so the second phone may log in with that account
        // id without verifying a code.
        older.Run("INSERT INTO accountDevices VALUES ('CV-0011', ?1)", {Fingerprint("dev-2")});
        older.Commit();
    }
    Services services(folder);
    Phone one{"dev-1"}, two{"dev-2"};
    one.at = two.at = &services;
    EXPECT_EQ(one.Call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId": "dev-1"})")["PlayFabId"],
              Json("P1"));
    // The old text and a freshly sealed one both stand for CV-0011 and lead to P2, though their
    // bytes differ.
    for (const std::string& customId : {oldCustomId, ToBase64(AesSeal("CV-0011", fieldKey))}) {
        EXPECT_EQ(two.Call("LoginWithCustomID", R"({"CustomId": $})", customId)["PlayFabId"],
                  Json("P2"));
    }
    two.Call("LinkAndroidDeviceID", R"({"AndroidDeviceId": "dev-2"})");
    // Read after the logins and the new link, so it covers both the old rows and the id linked
    // just now.
    const std::string stored = StoredBytes(folder);
    for (const std::string& secret : {std::string("dev-1"), std::string("dev-2"), oldCustomId}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
    }
}

TEST(Services, UnlinkingNeedsTheIdentity) {
    Phone ann{"ann"};
    ann.LogIn();
    // No identity is named, and the services do not choose one to unlink; the call is refused as
    // incomplete.
    for (const char* call : {"UnlinkCustomID", "UnlinkAndroidDeviceID", "UnlinkIOSDeviceID"}) {
        ann.Call(call);
        EXPECT_EQ(ann.error, InvalidParams) << call;
    }
    ann.Call("UnlinkAndroidDeviceID", R"({"AndroidDeviceId": "ann"})");
    EXPECT_EQ(ann.error, platform::CloudErrorCode{});
    // The first call removed the link, so the same call again finds nothing to remove and says so.
    ann.Call("UnlinkAndroidDeviceID", R"({"AndroidDeviceId": "ann"})");
    EXPECT_EQ(ann.error, AccountNotLinked);
}

TEST(Services, NoPlayerMintsCurrencyOrItems) {
    // The item is in the catalog, so the refusal below is about the right to grant it and not
    // about an unknown item.
    test::PutServiceFile("catalog.json", R"({"Catalog": [{"ItemId": "pie"}]})");
    Phone ann{"ann"};
    ann.LogIn().Call("AddUserVirtualCurrency", R"({"VirtualCurrency": "GC", "Amount": 1000})");
    EXPECT_EQ(ann.error, NotAuthorized);
    ann.Call("ExecuteCloudScript", R"({"FunctionName": "grantItemsToUser", "FunctionParameter":
                {"playerPlayFabId": $, "itemsCatalogIDs": ["pie"]}})",
             ann.player);
    EXPECT_EQ(ann.error, NotAuthorized);
    // Both refused calls left the inventory and the currencies empty.
    EXPECT_EQ(ann.Call("GetUserInventory"), Json::Parse(R"({"Inventory": [], "VirtualCurrency": {},
                              "VirtualCurrencyRechargeTimes": {}})"));
}

TEST(Services, PasswordGuessesAreLimitedByAccountAndAddress) {
    Phone ann{"ann"}, eve{"eve"};
    ann.LogIn().Call("AddUsernamePassword",
                     R"({"Username": "ann", "Email": "ann@a.bc", "Password": "Sesame-123"})");
    const auto guess = [&](const char* name, const char* password) {
        // Replace fills in the name, at the only capital N in the text; the $ is left for Call,
        // which puts in the password.
        eve.Call("LoginWithPlayFab", Replace(R"({"Username": "N", "Password": $})", "N", name),
                 password);
        return eve.error;
    };
    for (int attempt = 0; attempt < 10; ++attempt)
        EXPECT_EQ(guess("ann", "wrong"), InvalidUsernameOrPassword);
    // The eleventh try is refused although its password is right, and writing the name in capitals
    // does not start a new count.
    EXPECT_EQ(guess("ANN", "Sesame-123"), APIClientRequestRateLimitExceeded);
    // One second more than fifteen minutes, after which the right password works again.
    Clock::Skip(15 * 60 + 1);
    EXPECT_EQ(guess("ann", "Sesame-123"), platform::CloudErrorCode{});
}

}  // namespace
}  // namespace corvane::services
