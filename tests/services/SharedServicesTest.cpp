#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <thread>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Paths.h"
#include "support/ClanCook.h"

namespace corvane::services {
namespace {

using namespace testing;
using enum platform::CloudErrorCode;

/// Two services on one database: on a server, each with a folder of its own; else on one file.
struct TwoServices {
    TwoServices()
        : database(test::DatabaseFor(Paths::Data() + "/shared")),
          one(Paths::Data() + "/shared", database),
          two(Paths::Data() + (database.empty() ? "/shared" : "/other"), database) {}

    Services& operator[](std::size_t index) { return index % 2 ? two : one; }

    const std::string database;
    Services one, two;
};

/// Runs `work(index)` on so many threads at once.
void AtOnce(int threads, const std::function<void(int)>& work) {
    std::vector<std::thread> running;
    for (int index = 0; index < threads; ++index) running.emplace_back(work, index);
    for (std::thread& thread : running) thread.join();
}

std::string ShownKey(Services& services) {
    return Json::Parse(services.Handle({"GET", "/config"})
                           .body)["EncryptionData"]["EncryptionData"]["CvLoginEncryptionKey"]
        .AsString();
}

TEST(SharedServices, TicketsKeysAndWrongPasswordsCountAcrossThem) {
    TwoServices services;
    EXPECT_EQ(ShownKey(services.one), ShownKey(services.two));

    Phone ann{"ann"}, eve{"eve"};
    ann.at = &services.one;
    ann.LogIn().Call("AddUsernamePassword",
                     R"({"Username": "ann", "Email": "ann@a.bc", "Password": "Sesame-123"})");
    ann.at = &services.two;
    ann.Call("GetUserData");
    EXPECT_EQ(ann.error, platform::CloudErrorCode{});

    for (int attempt = 0; attempt < 10; ++attempt) {
        eve.at = &services[attempt];
        eve.Call("LoginWithPlayFab", R"({"Username": "ann", "Password": "wrong"})");
        EXPECT_EQ(eve.error, InvalidUsernameOrPassword);
    }
    for (Services* either : {&services.one, &services.two}) {
        eve.at = either;
        eve.Call("LoginWithPlayFab", R"({"Username": "ann", "Password": "Sesame-123"})");
        EXPECT_EQ(eve.error, APIClientRequestRateLimitExceeded);
    }
}

TEST(SharedServices, WritesFromBothAtOnceAreAllKept) {
    TwoServices services;
    Phone ann{"ann"};
    ann.at = &services.one;
    ann.LogIn();
    constexpr int kThreads = 8, kWrites = 10;
    AtOnce(kThreads, [&](int thread) {
        Phone device = ann;
        device.at = &services[thread];
        for (int write = 0; write < kWrites; ++write) {
            device.Call("UpdateUserData", R"({"Data": {$: "kept"}})",
                        fmt::format("key {} {}", thread, write));
            EXPECT_EQ(device.status, 200);
        }
    });
    const Json data = ann.Call("GetUserData");
    EXPECT_EQ(data["Data"].Size(), std::size_t{kThreads * kWrites});
    EXPECT_EQ(data["DataVersion"].AsInt64(), kThreads * kWrites);
}

/// A device's request before any session, enciphered anew each time it is sent, as the game does.
struct Newcomer {
    Json Register(const std::string& password, Services& at) {
        return Send(at, "/unsec/register",
                    {{"emailId", "ann@example.com"},
                     {"password", password},
                     {"confirmPassword", password},
                     {"firstName", ""}});
    }
    Json Send(Services& at, const std::string& route,
              const std::vector<std::pair<const char*, std::string>>& secrets,
              Json plain = Json::Object()) {
        phone.at = &at;
        for (const auto& [name, text] : secrets) {
            plain[name] = text.empty() ? Json("Ann") : Json(ToBase64(AesSeal(text, ShownKey(at))));
        }
        return phone.Post("/api/ns/customer/affiliatecv" + route, plain);
    }

    Phone phone;
};

TEST(SharedServices, ARequestBeforeAnySessionIsAnsweredOnceAndOnlyToItsSender) {
    TwoServices services;
    Newcomer ann{Phone{"ann"}}, eve{Phone{"eve"}};
    ann.phone.requestId = eve.phone.requestId = std::string(32, '1');
    const Json first = ann.Register("Sesame-123", services.one);
    ASSERT_EQ(ann.phone.status, 200);
    // Sent again to either server, and from several threads at once: one account, one answer.
    EXPECT_EQ(ann.Register("Sesame-123", services.two).Dump(), first.Dump());
    AtOnce(8, [&](int thread) {
        Newcomer device = ann;
        EXPECT_EQ(device.Register("Sesame-123", services[thread]).Dump(), first.Dump());
    });
    // The same id with another body, or from another device, gets nothing of the first answer.
    for (Newcomer* other : {&ann, &eve}) {
        const Json refused =
            other->Register(other == &ann ? "Sesame-124" : "Sesame-123", services.two);
        EXPECT_EQ(other->phone.status, 409);
        EXPECT_EQ(refused.Dump().find(first["CVID"].AsString()), std::string::npos);
    }

    // A code sent again is the same code; a wrong guess sent again spends one attempt.
    ann.phone.requestId = std::string(32, '2');
    const Json sent =
        ann.Send(services.one, "/unsec/sendOtp", {{"contactDetail", "ann@example.com"}});
    EXPECT_EQ(ann.Send(services.two, "/unsec/sendOtp", {{"contactDetail", "ann@example.com"}}),
              sent);
    ann.phone.requestId.clear();
    const Json mailbox = ann.phone.Post("/mailbox", Json::Object({{"address", "ann@example.com"}}));
    ASSERT_EQ(mailbox["messages"].Size(), 1u);
    const auto verify = [&](const std::string& code, const std::string& id) {
        ann.phone.requestId = id;
        ann.Send(services[id.size()], "/unsec/verifyOtp", {{"otp", code}},
                 Json::Object({{"referenceId", sent["referenceId"]}}));
        return ann.phone.status;
    };
    for (int again = 0; again < 4; ++again) EXPECT_EQ(verify("wrong", std::string(32, '3')), 400);
    for (char id : {'4', '5', '6'}) EXPECT_EQ(verify("wrong", std::string(32, id)), 400);
    const std::string code = mailbox["messages"].Items().at(0)["code"].AsString();
    EXPECT_EQ(verify(code, std::string(33, '7')), 200);
    EXPECT_EQ(verify(code, std::string(33, '7')), 200);

    // A social login's token and a username's registration, likewise.
    Phone robin{"robin"};
    robin.requestId = std::string(32, '8');
    const auto social = [&](Services& at, const char* password) {
        robin.at = &at;
        return robin.Post("/social/login",
                          Json::Object({{"name", "Robin"}, {"password", password}}));
    };
    const Json token = social(services.one, "secret");
    EXPECT_EQ(social(services.two, "secret"), token);
    EXPECT_EQ(social(services.two, "guess").Dump().find(token["accessToken"].AsString()),
              std::string::npos);
    robin.requestId = std::string(32, '9');
    const std::string named =
        R"({"Username": "robin", "Email": "r@a.bc", "Password": "Sesame-123"})";
    const Json player = robin.Call("RegisterPlayFabUser", named);
    robin.at = &services.one;
    EXPECT_EQ(robin.Call("RegisterPlayFabUser", named), player);
    EXPECT_EQ(robin.error, platform::CloudErrorCode{});

    // An id that could be guessed is refused.
    robin.requestId = "short";
    social(services.one, "secret");
    EXPECT_EQ(robin.status, 400);
}

TEST(SharedServices, ARequestSentAgainUnderItsIdIsAnsweredAsTheFirstTimeAndCountsOnce) {
    TwoServices services;
    Cook ann{"ann", &services.one}, bob{"bob", &services.two};
    const Json clan = ann.Run("AutoJoin", Json::Object({{"clanName", "Ann's Pans"}}))["groupId"];
    ASSERT_EQ(bob.Join(clan), clan.AsString());
    // Ann's own trophies, and what her clan won since she joined.
    const auto scores = [&] {
        Cook reader = ann;  // a read of its own, under no id
        reader.requestId.clear();
        return std::pair{
            reader.Run("GetPlayerClanInfo")["membershipData"]["Scores"]["Trophies"].AsInt(),
            reader.Run("GetClanInfo")["Scores"]["Trophies"].AsInt()};
    };
    const int start = scores().second;
    const auto trophies = [&] {
        const auto [own, clan] = scores();
        EXPECT_EQ(clan - start, own + (bob.requestId.empty() ? 0 : 5));
        return own;
    };
    const auto report = [](Cook& cook, int score) {
        return cook.Run("ReportScoreToClan",
                        Json::Object({{"score", score}, {"scoreId", "Trophies"}}));
    };

    ann.requestId = "first";
    const Json first = report(ann, 5);
    EXPECT_FALSE(ann.failed);
    // Sent again, to either server, as a device does whose answer was lost: the first answer, and
    // nothing added. Another body under the same id is refused, and adds nothing either.
    for (int again = 0; again < 4; ++again) {
        ann.at = &services[again];
        EXPECT_EQ(report(ann, 5), first);
        report(ann, 7);
        EXPECT_EQ(ann.status, 409);
        EXPECT_EQ(ann.error, RequestIdTaken);
    }
    EXPECT_EQ(trophies(), 5);
    // One made longer ago than the services keep answers for is refused rather than counted
    // again; the first answer is still its own.
    ann.requestAge = kAnswerKeptSeconds + 1;
    EXPECT_EQ(report(ann, 5), first);
    ann.requestId = "forgotten";
    report(ann, 5);
    EXPECT_EQ(ann.status, 410);
    EXPECT_EQ(ann.error, RequestTooOld);
    ann.requestAge.reset();
    EXPECT_EQ(trophies(), 5);

    // Sent from several threads on both servers at once, it still counts once, and every one of
    // them is given the same answer.
    ann.requestId = "storm";
    std::vector<Json> answers(8);
    AtOnce(8, [&](int thread) {
        Cook device = ann;
        device.at = &services[thread];
        answers[thread] = report(device, 5);
        EXPECT_FALSE(device.failed);
    });
    EXPECT_EQ(trophies(), 10);
    EXPECT_THAT(answers, Each(Eq(answers.front())));

    // A refused request kept nothing: under its id, the mended one is done. Another player's id
    // is their own.
    ann.requestId = "mended";
    report(ann, -5);
    EXPECT_TRUE(ann.failed);
    report(ann, 5);
    EXPECT_FALSE(ann.failed);
    bob.requestId = "first";
    report(bob, 5);
    EXPECT_EQ(trophies(), 15);
    ann.requestId = std::string(65, 'x');
    report(ann, 5);
    EXPECT_EQ(ann.error, InvalidParams);
    EXPECT_EQ(trophies(), 15);
}

TEST(SharedServices, AnAnswerKeptWhereAnotherIsAlreadyKeptUndoesItsWholeTransaction) {
    TwoServices services;
    Database &one = services.one.database, &two = services.two.database;
    const auto isThere = [&](const char* name) {
        const bool found = !one.Value("SELECT 1 FROM migrations WHERE name = ?1", {name}).IsNull();
        one.Commit();
        return found;
    };
    const char* keep = "INSERT INTO keptReplies VALUES (?1, NULL, NULL, 0)";
    two.Run(keep, {7});
    two.Commit();

    const auto answer = [&](const char* change, std::int64_t kept) {
        one.Run("INSERT INTO migrations VALUES (?1)", {change});
        one.RunAtCommit(keep, {kept});
        one.Commit();
    };
    EXPECT_THROW(answer("lost", 7), DatabaseBusy);
    one.RollBack();
    // Nothing of it stays, and what comes next on the same connection is done as it should be.
    EXPECT_FALSE(isThere("lost"));
    answer("kept", 8);
    EXPECT_TRUE(isThere("kept"));
    EXPECT_EQ(two.Value("SELECT count(*) FROM keptReplies WHERE id IN (7, 8)"), 2);
    two.Commit();
}

TEST(SharedServices, TheWorldIsPlayedOnceForEachHourHoweverManyAskAtOnce) {
    TwoServices services;
    Services alone(Paths::Data() + "/alone", test::DatabaseFor(Paths::Data() + "/alone"));
    std::vector<std::unique_ptr<Cook>> cooks;
    for (int index = 0; index < 6; ++index) {
        cooks.push_back(std::make_unique<Cook>(fmt::format("cook {}", index), &services[index]));
    }
    Cook lonely{"lonely", &alone};
    const auto standings = [](Cook& cook) {
        const Json clans = cook.Run(
            "SearchClan", Json::Object({{"maxResult", 50}, {"filterData", Json::Object()}}));
        std::string all;
        for (const Json& clan : clans.Items()) {
            all += clan["Id"].AsString() + " " +
                   std::to_string(clan["Scores"]["Trophies"].AsInt64()) + "\n";
        }
        return all;
    };
    const std::string start = standings(lonely);
    EXPECT_EQ(standings(*cooks[0]), start);
    for (int hour = 0; hour < 6; ++hour) {
        Clock::Skip(3600);
        AtOnce(static_cast<int>(cooks.size()), [&](int index) {
            standings(*cooks[index]);
            EXPECT_FALSE(cooks[index]->failed);
        });
    }
    const std::string later = standings(lonely);
    EXPECT_NE(later, start);
    EXPECT_EQ(standings(*cooks[0]), later);
    EXPECT_EQ(standings(*cooks[1]), later);
}

/// Passes connections on to a server, until it is cut: then it closes them and takes no more, as a
/// database that goes away does. Frozen, it keeps them open and passes nothing on, nor takes new
/// ones, as a server whose processes are stopped: the machine still answers for the connections.
class Relay {
public:
    explicit Relay(int to) : to(to) { Open(); }
    Relay(const Relay&) = delete;
    ~Relay() { Cut(); }

    void Freeze(bool frozen) { isFrozen = frozen; }

    void Cut() {
        isDown = true;
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        if (listener >= 0) ::close(listener);
        listener = -1;
    }

    void Open() {
        isDown = false;
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        listen(listener, 16);
        threads.emplace_back([this] { Accept(); });
    }

    int port = 0;

private:
    void Accept() {
        while (!isDown) {
            pollfd ready{listener, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0 || isFrozen) continue;
            const int client = accept(listener, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(to)};
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            pumps.emplace_back([this, client, server] { Pump(client, server); });
        }
        for (std::thread& pump : pumps) pump.join();
        pumps.clear();
    }

    void Pump(int client, int server) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char bytes[16384];
        while (!isDown) {
            if (poll(ends, 2, 20) <= 0 || isFrozen) continue;
            bool isOver = false;
            for (int end = 0; end < 2 && !isOver; ++end) {
                if (!ends[end].revents) continue;
                const ssize_t count = read(ends[end].fd, bytes, sizeof bytes);
                isOver = count <= 0 || write(ends[1 - end].fd, bytes, count) != count;
            }
            if (isOver) break;
        }
        ::close(client);
        ::close(server);
    }

    const int to;
    int listener = -1;
    std::atomic<bool> isDown = false;
    std::atomic<bool> isFrozen = false;
    std::vector<std::thread> threads;
    std::vector<std::thread> pumps;
};

TEST(SharedServices, ADatabaseThatGoesAwayCostsItsRequestsA503UntilItIsBack) {
    const std::string database = test::DatabaseFor(Paths::Data() + "/lost");
    std::smatch port;
    if (!std::regex_search(database, port, std::regex(R"(:(\d+)/)"))) {
        GTEST_SKIP() << "A database of a file of its own never goes away";
    }
    Relay relay(std::stoi(port[1]));
    Services services(Paths::Data() + "/lost", std::regex_replace(database, std::regex(R"(:\d+/)"),
                                                                  fmt::format(":{}/", relay.port)));
    Phone ann{"ann"};
    ann.at = &services;
    ann.LogIn().Call("UpdateUserData", R"({"Data": {"Room": "blue"}})");
    EXPECT_EQ(ann.status, 200);

    relay.Cut();
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < 3; ++attempt) {
        ann.Call("UpdateUserData", R"({"Data": {"Room": "lost"}})");
        EXPECT_EQ(ann.status, 503);
        EXPECT_EQ(services.Handle({"GET", "/health"}).status, 503);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    relay.Open();
    ann.Call("UpdateUserData", R"({"Data": {"Room": "green"}})");
    EXPECT_EQ(ann.status, 200);

    // Frozen, the server is given up within what the services promise: first on the connection
    // that stands, then on new ones that it takes and never answers.
    relay.Freeze(true);
    const std::function<int()> requests[] = {
        [&] { return ann.Call("UpdateUserData", R"({"Data": {"Room": "lost"}})"), ann.status; },
        [&] {
            return services.Handle({"GET", "/health"}).status;
        },
        [&] { return ann.Call("GetUserData"), ann.status; },
    };
    for (const auto& request : requests) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(request(), 503);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
    }
    relay.Freeze(false);
    EXPECT_EQ(ann.Call("GetUserData")["Data"]["Room"]["Value"], Json("green"));
    EXPECT_EQ(ann.status, 200);
    EXPECT_EQ(services.Handle({"GET", "/health"}).status, 200);

    // A restart while nobody asked costs nothing.
    relay.Cut();
    relay.Open();
    EXPECT_EQ(ann.Call("GetUserData")["Data"]["Room"]["Value"], Json("green"));
    EXPECT_EQ(ann.status, 200);
}

}  // namespace
}  // namespace corvane::services
