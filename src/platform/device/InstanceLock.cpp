/*
 * Locks a file in the folder and, if that succeeds, listens on a local socket for links from later
 * launches. The holder's thread reads each link, stores it and answers "ok", and TakeHandedOver
 * collects the stored links on the game's side. A launch that failed to get the lock uses HandOver
 * to connect and wait for that answer. Both sides derive the socket's name from the folder, so
 * they need to agree on nothing else.
 */
#include "platform/device/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/support/Log.h"

namespace corvane::platform {
namespace {

constexpr const char* kTag = "Instance";
constexpr std::size_t kLongestLink = 8192;
constexpr int kHandOverTries = 50;
constexpr auto kBetweenTries = std::chrono::milliseconds(100);
constexpr int kAnswerMilliseconds = 2000;

/// A socket name of the folder itself, in the abstract namespace, so that nothing is left on disk
/// when a game is killed. FNV-1a keeps it the same from one build to the next.
sockaddr_un AddressOf(const std::string& folder) {
    // Resolved first, so that two spellings of one folder give the same name; if that fails, the
    // text is hashed as given.
    std::error_code error;
    const std::string path = std::filesystem::weakly_canonical(folder, error).string();
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : error ? folder : path) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    sockaddr_un address{.sun_family = AF_UNIX};
    const std::string name = "zivoduv-" + std::to_string(hash);
    // The first byte stays zero, which is what marks an abstract name, and so does the last, which
    // ends the text for strlen.
    name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
    return address;
}

socklen_t SizeOf(const sockaddr_un& address) {
    // Every byte within this length belongs to an abstract name, trailing zeros too, so it stops
    // where the text does: a name of 28 characters gives 2 + 1 + 28 = 31.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1));
}

}  // namespace

struct InstanceLock::Parts {
    sockaddr_un address{};
    int lockFile = -1;
    int listening = -1;
    std::thread listener;
    std::atomic<bool> hasNew = false;
    std::mutex lock;
    std::vector<std::string> handedOver;

    void Listen() {
        while (true) {
            const int client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;  // closed: the game is ending
            }
            std::string link;
            char buffer[1024];
            pollfd waiting{.fd = client, .events = POLLIN};
            // The sender closes its writing side after the link, and the read of 0 bytes ends the
            // loop. A link over 8192 bytes, or one holding a zero byte, is closed without an
            // answer, which the sender counts as not taken. An empty link is stored like any
            // other.
            while (link.size() <= kLongestLink && poll(&waiting, 1, kAnswerMilliseconds) > 0) {
                const ssize_t count = read(client, buffer, sizeof buffer);
                if (count <= 0) break;
                link.append(buffer, std::size_t(count));
            }
            // Taken before it is answered, so that the launch leaves only once the game has it.
            if (link.size() <= kLongestLink && link.find('\0') == link.npos) {
                {
                    const std::lock_guard hold(lock);
                    handedOver.push_back(std::move(link));
                    hasNew = true;
                }
                [[maybe_unused]] const ssize_t written = write(client, "ok", 2);
            }
            close(client);
        }
    }
};

InstanceLock::InstanceLock(const std::string& folder) : parts(new Parts) {
    // Worked out before the lock is tried, because a launch that does not get the lock needs it
    // for HandOver.
    parts->address = AddressOf(folder);
    // Closed on exec, so that a program started by the game does not inherit the lock and keep the
    // folder held after the game has gone.
    parts->lockFile = open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Does not wait: a folder already held fails at once, and the -1 left in `lockFile` is what
    // IsHeld reads.
    if (parts->lockFile < 0 || flock(parts->lockFile, LOCK_EX | LOCK_NB) != 0) {
        if (parts->lockFile >= 0) close(parts->lockFile);
        parts->lockFile = -1;
        return;
    }
    parts->listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto* address = reinterpret_cast<const sockaddr*>(&parts->address);
    if (bind(parts->listening, address, SizeOf(parts->address)) != 0 ||
        listen(parts->listening, 8) != 0) {
        // The folder is still ours; only later launches cannot reach us.
        engine::Log::Warning(kTag, "Later launches cannot hand their links to this game");
        close(parts->listening);
        parts->listening = -1;
        return;
    }
    parts->listener = std::thread([this] { parts->Listen(); });
}

InstanceLock::~InstanceLock() {
    if (parts->listening >= 0) {
        // Wakes the thread blocked in accept4, which then returns; closing alone would not wake
        // it.
        shutdown(parts->listening, SHUT_RDWR);
        close(parts->listening);
    }
    // Joined before `parts` is freed, since the thread works on it. The folder is released last,
    // when nothing listens for it any more.
    if (parts->listener.joinable()) parts->listener.join();
    if (parts->lockFile >= 0) close(parts->lockFile);
}

bool InstanceLock::IsHeld() const { return parts->lockFile >= 0; }

bool InstanceLock::HandOver(std::string_view link) const {
    // The game that holds the folder may be starting, not listening yet.
    for (int attempt = 0; attempt < kHandOverTries; ++attempt) {
        // When every connection is refused at once, 50 tries with 49 pauses of 100 ms give up
        // after about 4.9 seconds.
        if (attempt > 0) std::this_thread::sleep_for(kBetweenTries);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto* address = reinterpret_cast<const sockaddr*>(&parts->address);
        if (connect(socket, address, SizeOf(parts->address)) != 0) {
            close(socket);
            continue;
        }
        // Shutting the writing side marks the end of the link. An empty link writes 0 bytes, which
        // equals its size, and so counts as sent.
        const bool isSent = write(socket, link.data(), link.size()) == ssize_t(link.size()) &&
                            shutdown(socket, SHUT_WR) == 0;
        char answer[2] = {};
        pollfd waiting{.fd = socket, .events = POLLIN};
        const bool isTaken = isSent && poll(&waiting, 1, kAnswerMilliseconds) > 0 &&
                             read(socket, answer, sizeof answer) == 2;
        close(socket);
        if (isTaken) return true;
    }
    return false;
}

std::vector<std::string> InstanceLock::TakeHandedOver() {
    // The flag spares the mutex on frames when nothing has come. It is cleared before the list is
    // taken: a link stored in between is returned now and leaves the flag set, so the next call
    // merely finds an empty list. In the other order its flag could be lost.
    if (!parts->hasNew.exchange(false)) return {};
    const std::lock_guard hold(parts->lock);
    return std::exchange(parts->handedOver, {});
}

}  // namespace corvane::platform
