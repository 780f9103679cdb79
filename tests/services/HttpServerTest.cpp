// The services as several devices reach them: over loopback HTTP, with connections kept alive.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "services/HttpServer.h"
#include "support/LocalServices.h"
#include "support/Scene.h"

namespace corvane::services {
namespace {

using namespace testing;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// The middle one of some times.
double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times.empty() ? 0 : times[times.size() / 2];
}

/// A raw connection from one of loopback's many addresses, so that a test can be several clients.
int ConnectFrom(const char* from, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    timeval wait{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return socket;
}

/// Sends the request and reads its answer; the status, or 0 if none came within 5 s.
int Exchange(int socket, std::string_view request) {
    if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
        return 0;
    }
    std::string answer;
    char buffer[4096];
    while (true) {
        const std::size_t headEnd = answer.find("\r\n\r\n");
        if (headEnd != answer.npos) {
            const std::size_t length = answer.find("Content-Length: ");
            const std::size_t size =
                length == answer.npos ? 0 : std::stoul(answer.substr(length + 16));
            if (answer.size() >= headEnd + 4 + size) break;
        }
        const ssize_t count = read(socket, buffer, sizeof buffer);
        if (count <= 0) break;
        answer.append(buffer, std::size_t(count));
    }
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

/// Whether the server closes it within the time: true when a read ends rather than times out.
bool IsClosedByServer(int socket) {
    char buffer[256];
    while (true) {
        const ssize_t count = read(socket, buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno == ECONNRESET)) return true;
        if (count < 0) return false;
    }
}

class ServedOverHttp : public Test {
protected:
    void SetUp() override {
        // The database is made before any clock starts: on a server, that takes a while.
        services.Handle({"GET", "/health"});
        port = server.Bind();
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.Listen(); });
    }
    void TearDown() override {
        server.Stop();
        if (serving.joinable()) serving.join();
    }

    /// One device with a connection of its own, kept alive.
    struct Device {
        Device(int port, std::string id, int readSeconds = 10)
            : client("127.0.0.1", port), id(std::move(id)) {
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);  // as the game's client has it
            client.set_read_timeout(readSeconds);
        }
        /// The envelope's data; `status` tells how it went.
        Json Call(const std::string& name, const Json& body) {
            const auto result = client.Post(("/Client/" + name).c_str(),
                                            {{"X-Authorization", ticket}, {"DEVICE_ID", id}},
                                            body.Dump(), "application/json");
            status = result ? result->status : 0;
            const Json answer = result ? Json::TryParse(result->body).value_or(Json()) : Json();
            ticket = answer["data"]["SessionTicket"].AsString(ticket);
            return answer["data"];
        }
        int Get(const char* path) {
            const auto result = client.Get(path);
            return status = result ? result->status : 0;
        }
        /// Whether it was let in.
        bool LogIn() {
            Call("LoginWithAndroidDeviceID",
                 Json::Object({{"AndroidDeviceId", id}, {"CreateAccount", true}}));
            return status == 200;
        }

        httplib::Client client;
        std::string id;
        std::string ticket;
        int status = 0;
    };

    Services services{Paths::Data() + "/served", test::DatabaseFor(Paths::Data() + "/served")};
    HttpServer server{services, {.idleSeconds = 1, .requestSeconds = 2}};
    int port = 0;
    std::thread serving;
};

/// What the game does most, in about its proportions: reads, saves, scores and remote values. How
/// long its answers take is measured against the same requests of one device alone, in the same
/// run, so that a busy machine slows both alike.
TEST_F(ServedOverHttp, FiftyDevicesKeepEveryWriteExactlyOnceAndAnswerQuickly) {
    constexpr int kDevices = 50, kRequests = 200;
    // A machine at a load of a hundred and more holds a device's thread, or the server's, for
    // seconds at a time, and fifty first logins side by side wait on one another: the server's
    // limits for a slow or idle client, and the devices' for an answer, are set far past such
    // pauses, so that only what the services answer counts. The client library writes with no
    // guard against a connection that the server has closed: that is a failed request, not the
    // end of the test.
    std::signal(SIGPIPE, SIG_IGN);
    constexpr int kPatientSeconds = 120;
    HttpServer patient{services,
                       {.idleSeconds = kPatientSeconds, .requestSeconds = kPatientSeconds}};
    const int patientPort = patient.Bind();
    ASSERT_GT(patientPort, 0);
    std::thread servingPatiently([&patient] { patient.Listen(); });
    std::vector<std::vector<double>> spent(kDevices + 1);
    std::atomic<int> failures = 0;
    std::mutex failedLock;
    std::map<int, int> failedBy;  // status, 0 for no answer: how many requests failed so
    const auto play = [&](int index) {
        Device device(patientPort, "load-" + std::to_string(index), kPatientSeconds);
        if (!device.LogIn()) {
            // Nothing after it could be let in.
            const std::lock_guard hold(failedLock);
            ++failures;
            ++failedBy[device.status];
            return;
        }
        int saves = 0, scores = 0;
        for (int request = 0; request < kRequests; ++request) {
            const auto started = std::chrono::steady_clock::now();
            switch (request % 10) {
                case 0:
                case 3:
                case 6: {
                    const Json data = Json::Object({{"Saves", std::to_string(saves + 1)},
                                                    {"Blob", std::string(2000, 'a' + index % 26)}});
                    device.Call("UpdateUserData", Json::Object({{"Data", data}}));
                    saves += device.status == 200;
                    break;
                }
                case 1:
                case 4:
                case 7: device.Call("GetUserData", Json::Object()); break;
                case 2: {
                    const Json score =
                        Json::Object({{"gameCode", "zivoduv"}, {"scoreId", "tips"}, {"score", 1}});
                    device.Call(
                        "ExecuteFunction",
                        Json::Object({{"FunctionName", "ReportPlayerScore"},
                                      {"FunctionParameter", Json::Object({{"data", score}})}}));
                    scores += device.status == 200;
                    break;
                }
                case 5: device.Call("GetTitleData", Json::Object()); break;
                case 8: device.Get("/config"); break;
                default: device.Call("GetUserInventory", Json::Object()); break;
            }
            if (device.status != 200) {
                ++failures;
                const std::lock_guard hold(failedLock);
                ++failedBy[device.status];
            }
            spent[index].push_back(
                Milliseconds(std::chrono::steady_clock::now() - started).count());
        }
        const Json data = device.Call("GetUserData", Json::Object());
        const Json info =
            device.Call("ExecuteFunction", Json::Object({{"FunctionName", "GetPlayerInfo"},
                                                         {"FunctionParameter", Json::Object()}}));
        // A lost write lowers these, and one applied twice raises them.
        failures += data["Data"]["Saves"]["Value"] != Json(std::to_string(saves));
        failures += data["DataVersion"] != Json(saves);
        failures += info["FunctionResult"]["data"]["Scores"]["tips"] != Json(scores);
    };
    // On a server, another schema's service is stalled in a transaction all the while.
    const test::StalledTransaction stalled;
    const auto alone = std::chrono::steady_clock::now();
    play(kDevices);
    const double aloneSeconds =
        Milliseconds(std::chrono::steady_clock::now() - alone).count() / 1000;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> devices;
    for (int index = 0; index < kDevices; ++index) devices.emplace_back(play, index);
    for (std::thread& device : devices) device.join();
    const double seconds = Milliseconds(std::chrono::steady_clock::now() - started).count() / 1000;
    patient.Stop();
    servingPatiently.join();

    std::vector<double> all;
    for (int index = 0; index < kDevices; ++index) {
        all.insert(all.end(), spent[index].begin(), spent[index].end());
    }
    std::string failed;
    for (const auto& [status, count] : failedBy) failed += Format(" {0} x{1}", status, count);
    ASSERT_FALSE(all.empty()) << "no device was let in:" << failed;
    std::ranges::sort(all);
    const auto at = [&](double share) { return all[std::size_t(share * (all.size() - 1))]; };
    std::printf(
        "%zu requests in %.1f s: median %.1f ms, p99 %.1f ms, slowest %.1f ms; one device "
        "alone, %d requests in %.2f s: median %.2f ms\n",
        all.size(), seconds, at(0.5), at(0.99), all.back(), kRequests, aloneSeconds,
        Median(spent[kDevices]));
    EXPECT_EQ(failures, 0) << "failed requests by status:" << failed;
    // Side by side they take at most as long as one after another, on a single core, and less on
    // more; answers stalled by one another (a wait for an acknowledgement, a rerun that sleeps)
    // take many times as long. How fast the services are on a given machine is for
    // `tools/scripts/services-load` to show.
    EXPECT_LT(seconds, 2 * kDevices * aloneSeconds);
}

TEST_F(ServedOverHttp, PasswordHashesDoNotHoldUpOthers) {
    Device bystander(port, "bystander");
    bystander.LogIn();
    const auto askThirtyTimes = [&] {
        std::vector<double> spent;
        for (int request = 0; request < 30; ++request) {
            const auto started = std::chrono::steady_clock::now();
            bystander.Call("GetUserData", Json::Object());
            spent.push_back(Milliseconds(std::chrono::steady_clock::now() - started).count());
        }
        return Median(spent);
    };
    const double alone = askThirtyTimes();

    // One hash, as a new user's login makes, for the yardstick of what holding up would cost.
    httplib::Client client("127.0.0.1", port);
    const auto started = std::chrono::steady_clock::now();
    client.Post("/social/login", R"({"name": "guess", "password": "whatever"})",
                "application/json");
    const double hash = Milliseconds(std::chrono::steady_clock::now() - started).count();

    std::atomic<bool> isGuessing = true;
    std::vector<std::thread> guessers;
    for (int index = 0; index < 4; ++index) {
        guessers.emplace_back([&, index] {
            httplib::Client guesser("127.0.0.1", port);
            for (int name = 0; isGuessing; ++name) {
                // Each new name is a new user, whose password is hashed.
                const Json body = Json::Object(
                    {{"name", "guess-" + std::to_string(index) + "-" + std::to_string(name)},
                     {"password", "whatever"}});
                guesser.Post("/social/login", body.Dump(), "application/json");
            }
        });
    }
    const double beside = askThirtyTimes();
    isGuessing = false;
    for (std::thread& guesser : guessers) guesser.join();
    std::printf("GetUserData: median %.2f ms alone, %.2f ms beside four guessers; a hash %.1f ms\n",
                alone, beside, hash);
    // Held up, a request would wait for a hash, which takes many times as long as a request.
    EXPECT_LT(beside, std::max(10 * alone, hash / 2));
}

TEST_F(ServedOverHttp, IdleConnectionsAreClosedAndStallNobody) {
    std::vector<int> idle;
    for (int index = 0; index < 20; ++index) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(socket);
    }
    Device device(port, "busy");
    EXPECT_EQ(device.Get("/config"), 200);
    // Answered while they all still stand: it did not wait for them to be closed.
    int closed = 0;
    for (const int socket : idle) {
        char byte = 0;
        closed += recv(socket, &byte, 1, MSG_DONTWAIT) >= 0 || errno != EAGAIN;
    }
    EXPECT_EQ(closed, 0);

    timeval wait{.tv_sec = 5};
    setsockopt(idle[0], SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    EXPECT_EQ(read(idle[0], &byte, 1), 0);  // closed by the server, not timed out here
    for (const int socket : idle) close(socket);
}

TEST_F(ServedOverHttp, HostileClientsHoldUpNobodyElse) {
    // Each connection takes a file at both ends.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    constexpr int kHalfOpen = 500, kTrickling = 200;
    int failures = 0;
    // The median time of a bystander's health checks, from a connection of its own.
    const auto askHealth = [&](int times) {
        const int bystander = ConnectFrom("127.0.0.2", port);
        std::vector<double> spent;
        for (int request = 0; request < times; ++request) {
            const auto started = std::chrono::steady_clock::now();
            failures +=
                Exchange(bystander, "GET /health HTTP/1.1\r\nHost: services\r\n\r\n") != 200;
            spent.push_back(Milliseconds(std::chrono::steady_clock::now() - started).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        close(bystander);
        return Median(spent);
    };

    std::vector<int> halfOpen, trickling;
    for (int index = 0; index < kHalfOpen; ++index)
        halfOpen.push_back(ConnectFrom("127.0.0.3", port));
    for (int index = 0; index < kTrickling; ++index)
        trickling.push_back(ConnectFrom("127.0.0.4", port));
    std::atomic<bool> isTrickling = true;
    std::thread trickler([&] {
        constexpr std::string_view kRequest = "POST /Client/GetUserData HTTP/1.1\r\n";
        for (std::size_t sent = 0; isTrickling; ++sent) {
            for (const int socket : trickling) {
                send(socket, &kRequest[sent % kRequest.size()], 1, MSG_NOSIGNAL);
            }
            for (int wait = 0; wait < 10 && isTrickling; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    });

    const double beside = askHealth(200);
    EXPECT_EQ(failures, 0);

    // Past its deadline a trickled request is refused, and an idle connection is closed.
    int lingering = 0;
    for (const int socket : halfOpen) lingering += !IsClosedByServer(socket);
    for (const int socket : trickling) lingering += !IsClosedByServer(socket);
    isTrickling = false;
    trickler.join();
    EXPECT_EQ(lingering, 0);
    for (const int socket : halfOpen) close(socket);
    for (const int socket : trickling) close(socket);

    // The same requests once they are gone, with every worker's database open by now.
    const double alone = askHealth(200);
    std::printf(
        "/health beside %d half-open and %d trickling connections: median %.2f ms, "
        "alone %.2f ms\n",
        kHalfOpen, kTrickling, beside, alone);
    // Held up by them, most answers would wait for a hostile request's deadline of seconds.
    EXPECT_LT(beside, 10 * alone);
}

TEST_F(ServedOverHttp, RequestsThatCannotBeReadAreRefusedWithWhy) {
    const std::string longHead = "GET /health HTTP/1.1\r\nX-Padding: " + std::string(20000, 'a');
    const struct {
        std::string request;
        int status;
    } cases[] = {
        {"GET /health HTTP/1.1\r\n\r\n", 200},
        {"GET /health HTTP/1.0\r\n\r\n", 200},
        {"GET health HTTP/1.1\r\n\r\n", 400},
        {"GET /health HTTP/1.1\r\n folded: line\r\n\r\n", 400},
        {"GET /health HTTP/2.0\r\n\r\n", 505},
        {"POST /Client/GetUserData HTTP/1.1\r\n\r\n", 411},
        {"POST /Client/GetUserData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
        {"POST /Client/GetUserData HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n", 400},
        {"POST /Client/GetUserData HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
        {longHead, 431},
    };
    for (const auto& [request, status] : cases) {
        const int socket = ConnectFrom("127.0.0.1", port);
        EXPECT_EQ(Exchange(socket, request), status) << request.substr(0, 80);
        close(socket);
    }
}

TEST_F(ServedOverHttp, StoppingFinishesTheRequestInFlight) {
    auto answer = std::async(std::launch::async, [&] {
        httplib::Client client("127.0.0.1", port);
        const Json body = Json::Object({{"name", "late"}, {"password", "a password"}});
        const auto result = client.Post("/social/login", body.Dump(), "application/json");
        return result ? result->status : 0;
    });
    // The password's hash keeps the request busy long enough to stop the server under it.
    bool isAnswering = false;
    for (int wait = 0; wait < 5000 && !isAnswering; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        isAnswering = server.Answering() > 0;
    }
    server.Stop();
    EXPECT_TRUE(isAnswering);
    EXPECT_EQ(answer.get(), 200);
}

std::vector<std::string>& AccessLines() {
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(ServedOverHttp, EachRequestLeavesOneLineWithNoSecret) {
    static std::mutex linesLock;
    static bool isListening = false;
    if (!std::exchange(isListening, true)) {
        engine::Log::AddListener(
            [](engine::Log::Level, std::string_view tag, std::string_view line) {
                const std::lock_guard hold(linesLock);
                if (tag == "Access") AccessLines().emplace_back(line);
            });
    }
    AccessLines().clear();
    Device ann(port, "ann-device-id");
    ann.LogIn();
    ann.Call(
        "AddUsernamePassword",
        Json::Object({{"Username", "ann"}, {"Email", "ann@a.bc"}, {"Password", "Sesame-123"}}));
    ann.Get("/rates/latest?from=USD&to=EUR&key=hidden");

    // The line is written once the answer has gone.
    for (int wait = 0; wait < 200; ++wait) {
        if (const std::lock_guard hold(linesLock); AccessLines().size() >= 3) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::lock_guard hold(linesLock);
    ASSERT_EQ(AccessLines().size(), 3u);
    EXPECT_THAT(AccessLines()[0], HasSubstr("POST /Client/LoginWithAndroidDeviceID 200"));
    for (const std::string& line : AccessLines()) {
        for (const std::string& secret : {ann.ticket, std::string("ann-device-id"),
                                          std::string("Sesame-123"), std::string("hidden")}) {
            EXPECT_THAT(line, Not(HasSubstr(secret)));
        }
    }
}

}  // namespace
}  // namespace corvane::services
