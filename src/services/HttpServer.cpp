/*
 * Serves HTTP/1.1 and HTTP/1.0 over non-blocking sockets, with one epoll thread and a pool of
 * workers. The thread in `Listen` accepts, reads and parses; a whole request is queued, a worker
 * has `Services::Handle` answer it and writes the answer, and the connection returns through
 * `finished` to be read again or closed. While a worker has a connection it is out of epoll, and
 * the epoll thread neither reads nor closes it. `Bind` has to succeed before `Listen`, which
 * blocks until `Stop` is called and the requests already queued are done.
 */
#include "services/HttpServer.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/support/Log.h"
#include "engine/support/Strings.h"

namespace corvane::services {
namespace {

constexpr const char* kTag = "Access";
constexpr int kBacklog = 1024;
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr std::size_t kLargestHead = 16 * 1024;
constexpr std::size_t kMostHeaders = 100;
constexpr std::size_t kReadAtOnce = 64 * 1024;
constexpr int kWriteSeconds = 10;
/// How long a refused connection is read and its bytes dropped, so that the refusal is not lost
/// to a reset while the client is still sending.
constexpr int kLingerMilliseconds = 1000;
constexpr int kTickMilliseconds = 50;
/// Files kept free for the database, the log and the operator's files.
constexpr rlim_t kSpareFiles = 128;

using SteadyClock = std::chrono::steady_clock;
using Moment = SteadyClock::time_point;

/// Only the route: a query might carry a secret, and the body and headers do.
std::string LoggedPath(std::string_view target) {
    // Without a '?' `find` gives the largest value and the cut is at 200 characters; "/a?b=1" is
    // logged as "/a".
    std::string path(target.substr(0, std::min(target.find('?'), std::size_t{200})));
    // Control characters become '?', so that one request stays on one line of the log.
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    }
    return path;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 413: return "Content Too Large";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return status < 400 ? "OK" : "Error";
    }
}

std::string Answer(int status, std::string_view contentType, std::string_view body,
                   bool keepsAlive) {
    std::string text =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Length: {}\r\nConnection: {}\r\n", status,
                    Reason(status), body.size(), keepsAlive ? "keep-alive" : "close");
    if (!contentType.empty()) text += fmt::format("Content-Type: {}\r\n", contentType);
    // Set here, so that a 503 from a handler carries it as well as the server's own refusal.
    if (status == 503) text += "Retry-After: 1\r\n";
    text += "\r\n";
    text += body;
    return text;
}

std::string_view RefusalText(int status) {
    switch (status) {
        case 408: return "The request took too long to arrive.";
        case 411: return "Send the body with a Content-Length.";
        case 413: return "The body is too large.";
        case 431: return "The request's head is too large.";
        case 503: return "The services are busy; try again in a moment.";
        case 500: return "The services failed to answer.";
        case 505: return "Speak HTTP/1.1.";
        default: return "The request cannot be read.";
    }
}

/// A refusal's body, in the services' own envelope.
std::string Envelope(int status) {
    return fmt::format(R"({{"code":{},"message":"{}"}})", status, RefusalText(status));
}

std::string RefusalOf(int status) {
    return Answer(status, "application/json", Envelope(status), false);
}

// The text is both the key for counting connections per address and the `peer` that handlers see.
// It stays empty for any other address family.
std::string PeerOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    }
    return text;
}

/// Writes what fits now, for a short answer to a connection that is about to close.
void WriteNow(int socket, std::string_view text) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
    // end the process.
    [[maybe_unused]] const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL);
}

/// Writes it all, waiting for room while the deadline allows.
bool WriteAll(int socket, std::string_view text) {
    // One deadline covers the whole text, so a client that takes it in small pieces does not gain
    // more time with each.
    const Moment deadline = SteadyClock::now() + std::chrono::seconds(kWriteSeconds);
    while (!text.empty()) {
        const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            text.remove_prefix(std::size_t(sent));
            continue;
        }
        // The socket is non-blocking, so EAGAIN means that its buffer is full and not that the
        // connection has failed.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{.fd = socket, .events = POLLOUT};
        // The result is not needed: the next `send` finds out whether there is room, and the
        // deadline ends the loop.
        poll(&waiting, 1, int(left.count()));
    }
    return true;
}

// The value is a comma-separated list, so "Keep-Alive, Upgrade" holds the token "keep-alive".
bool HasToken(std::string_view value, std::string_view token) {
    for (const std::string& part : Split(value, ',')) {
        if (EqualsIgnoreCase(Trim(part), token)) return true;
    }
    return false;
}

/// What the bytes received so far make of the next request.
struct Reading {
    enum class Kind { Incomplete, Whole, Refused } kind = Kind::Incomplete;
    int status = 0;             ///< of a refusal
    std::size_t length = 0;     ///< the bytes of a whole request
    bool wantsGoAhead = false;  ///< the client waits for "100 Continue" before its body
    bool keepsAlive = true;
};

Reading Refused(int status) { return {.kind = Reading::Kind::Refused, .status = status}; }

// Parses from the first byte at each call and keeps no state between calls, so an incomplete
// request is simply read again when more has arrived. `request` is filled once the start line is
// accepted; a refusal after that can be logged with its method and path.
Reading Read(std::string_view received, platform::HttpRequest& request) {
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == received.npos) {
        return received.size() > kLargestHead ? Refused(431) : Reading{};
    }
    if (headEnd > kLargestHead) return Refused(431);

    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < headEnd) {
        // The last header's line break is the first half of the blank line, so it is found at
        // `headEnd` itself. For "GET / HTTP/1.1", "A: b" and the blank line, `headEnd` is 20:
        // lines are cut at 0 to 14 and 16 to 20, then `from` is 22 and the loop ends.
        const std::size_t end = received.find("\r\n", from);
        lines.emplace_back(received.substr(from, end - from));
        from = end + 2;
    }
    if (lines.empty()) return Refused(400);
    const std::vector<std::string> start = Split(lines.front(), ' ');
    if (start.size() != 3 || start[0].empty() || !start[1].starts_with('/')) return Refused(400);
    const bool isOld = start[2] == "HTTP/1.0";
    // "HTTP/2.0" gets 505, while a word that does not begin with "HTTP/" gets 400.
    if (!isOld && start[2] != "HTTP/1.1") return Refused(start[2].starts_with("HTTP/") ? 505 : 400);
    if (!std::ranges::all_of(start[0], [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return Refused(400);
    }
    // The start line is not counted as a header.
    if (lines.size() - 1 > kMostHeaders) return Refused(431);

    request = {.method = start[0], .url = start[1]};
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const std::size_t colon = line.find(':');
        // A line folded onto the one before it is no longer allowed, and a name holds no space.
        if (colon == 0 || colon == line.npos || line.find_first_of(" \t") < colon) {
            return Refused(400);
        }
        request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }

    // A body of unknown length would escape the limit.
    const platform::HttpHeaders& headers = request.headers;
    if (!platform::FindHeader(headers, "Transfer-Encoding").empty() ||
        !platform::FindHeader(headers, "Content-Encoding").empty()) {
        return Refused(411);
    }
    std::size_t bodyLength = 0;
    bool hasLength = false;
    for (const auto& [name, value] : headers) {
        if (!EqualsIgnoreCase(name, "Content-Length")) continue;
        const auto length = ParseInt64(value);
        // Checked apart from the parsing, so that "+5" or "-5" is refused whatever `ParseInt64`
        // makes of it. A repeated header passes if it says the same: 5 and 5 is taken, 5 and 6
        // gets 400.
        const bool isDigits = !value.empty() && value.find_first_not_of("0123456789") == value.npos;
        if (!isDigits || !length || (hasLength && std::size_t(*length) != bodyLength)) {
            return Refused(400);
        }
        bodyLength = std::size_t(*length);
        hasLength = true;
    }
    // A GET without the header has an empty body; any other method has to say so with
    // "Content-Length: 0".
    if (!hasLength && request.method != "GET") return Refused(411);
    // Decided from the announced length, before the body has been gathered.
    if (bodyLength > Services::kLargestBody) return Refused(413);

    const std::string connection = platform::FindHeader(headers, "Connection");
    Reading reading;
    // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes it unless asked to
    // keep it.
    reading.keepsAlive =
        isOld ? HasToken(connection, "keep-alive") : !HasToken(connection, "close");
    const std::size_t bodyStart = headEnd + 4;
    // Cannot wrap below zero, as the blank line's four bytes are known to be there.
    if (received.size() - bodyStart < bodyLength) {
        reading.wantsGoAhead =
            EqualsIgnoreCase(platform::FindHeader(headers, "Expect"), "100-continue");
        return reading;
    }
    request.body = received.substr(bodyStart, bodyLength);
    reading.kind = Reading::Kind::Whole;
    // Bytes beyond this length belong to the next request; `Advance` leaves them in `received`.
    reading.length = bodyStart + bodyLength;
    return reading;
}

}  // namespace

struct HttpServer::Parts {
    struct Connection {
        int socket = -1;
        std::string peer;
        std::string received;
        /// When it is closed if nothing more happens: idle, or a request that has not arrived.
        Moment closesAt;
        bool isRequestBegun = false;
        bool hasGoneAhead = false;
        bool isLingering = false;
        // Set from queueing until `TakeFinished`. Meanwhile `request` and `keepsAlive` are the
        // worker's, and the connection must stay in `connections`, since the worker holds a bare
        // pointer to it.
        bool isWithWorker = false;
        std::size_t served = 0;
        platform::HttpRequest request;
        bool keepsAlive = true;
    };
    struct Finished {
        Connection* connection;
        bool isSent;
    };

    Services& services;
    Options options;
    int listening = -1;
    std::atomic<bool> isStopping = false;
    std::atomic<int> answering = 0;
    // Made with the object, so that a `Stop` before `Listen` is not lost: its count waits here.
    int wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    // Only the thread in Listen() touches these.
    int polling = -1;
    std::size_t mostConnections = 0;
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, int> fromAddress;
    // Counts queued requests as well as those being answered, which is why `Serve` can use it to
    // tell when the last has come back.
    int withWorkers = 0;

    // Shared with the workers, under `lock`.
    std::mutex lock;
    std::condition_variable hasWork;
    std::deque<Connection*> waiting;
    std::vector<Finished> finished;
    bool isClosing = false;

    void Serve();
    void AcceptAll();
    void Receive(Connection& connection);
    void Advance(Connection& connection);
    void Refuse(Connection& connection, int status);
    void Close(Connection& connection);
    void TakeFinished();
    void CloseOverdue();
    void Work();
    void Wake() const {
        // An eventfd adds up what is written, so several wakes may arrive as one. `TakeFinished`
        // therefore takes everything that is ready, not one item per wake.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeUp, &one, sizeof one);
    }
    Moment Idle() const { return SteadyClock::now() + std::chrono::seconds(options.idleSeconds); }
};

void HttpServer::Parts::AcceptAll() {
    while (true) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int socket = accept4(listening, reinterpret_cast<sockaddr*>(&address), &size,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EMFILE || errno == ENFILE) {
                engine::Log::Warning("Services", "No file is left for another connection");
            }
            return;
        }
        const std::string peer = PeerOf(address);
        // The lookup adds an entry of 0 for a new address, which has to be erased again if the
        // connection is refused.
        int& fromPeer = fromAddress[peer];
        if (connections.size() >= mostConnections || fromPeer >= options.connectionsPerAddress) {
            engine::Log::Debug(kTag, fmt::format("{} refused: too many connections", peer));
            WriteNow(socket, RefusalOf(503));
            close(socket);
            if (fromPeer == 0) fromAddress.erase(peer);
            continue;
        }
        const int on = 1;
        // Sends a short answer at once rather than holding it back to join it with later data.
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++fromPeer;
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        connection->peer = peer;
        connection->closesAt = Idle();
        epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
        epoll_ctl(polling, EPOLL_CTL_ADD, socket, &event);
        connections.emplace(socket, std::move(connection));
    }
}

void HttpServer::Parts::Receive(Connection& connection) {
    char buffer[kReadAtOnce];
    while (true) {
        const ssize_t count = recv(connection.socket, buffer, sizeof buffer, 0);
        if (count > 0) {
            // After a refusal the bytes are read but dropped, so that memory does not grow while
            // the client goes on sending.
            if (!connection.isLingering) connection.received.append(buffer, std::size_t(count));
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count < 0 && errno == EINTR) continue;
        // Reached at the end of the stream or on an error. `Close` destroys the connection, so
        // nothing may use the reference afterwards.
        return Close(connection);
    }
    if (!connection.isLingering) Advance(connection);
}

void HttpServer::Parts::Advance(Connection& connection) {
    if (!connection.isRequestBegun) {
        // Empty lines between requests are allowed.
        const std::size_t start = connection.received.find_first_not_of("\r\n");
        // If there are only line breaks, `start` is the largest value and the whole buffer is
        // erased.
        connection.received.erase(0, start);
        if (connection.received.empty()) return;
        connection.isRequestBegun = true;
        // Set once, when the request's first bytes arrive; later pieces do not move the deadline.
        connection.closesAt = SteadyClock::now() + std::chrono::seconds(options.requestSeconds);
    }
    const Reading reading = Read(connection.received, connection.request);
    if (reading.kind == Reading::Kind::Refused) return Refuse(connection, reading.status);
    if (reading.kind == Reading::Kind::Incomplete) {
        // `Read` asks for this at each piece of the body, and the exchange lets it be sent once
        // per request.
        if (reading.wantsGoAhead && !std::exchange(connection.hasGoneAhead, true)) {
            WriteNow(connection.socket, "HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    }
    connection.received.erase(0, reading.length);
    // After `Read`, which assigns the whole request anew and would wipe it out.
    connection.request.peer = connection.peer;
    // The 1000th request makes `served` 1000, which is no longer below the limit, so its answer
    // closes the connection.
    connection.keepsAlive = reading.keepsAlive && ++connection.served < kRequestsPerConnection;
    {
        const std::lock_guard hold(lock);
        // The queue has a limit, so that under load a client hears 503 soon instead of waiting
        // behind an ever longer line.
        if (waiting.size() >= std::size_t(options.waitingRequests)) {
            engine::Log::Warning("Services", "Too many requests are waiting: one is refused");
        } else {
            waiting.push_back(&connection);
            connection.isWithWorker = true;
        }
    }
    if (!connection.isWithWorker) return Refuse(connection, 503);
    ++withWorkers;
    // Out of epoll while a worker has it: bytes of a following request would otherwise be reported
    // at each turn and be read into the connection meanwhile.
    epoll_ctl(polling, EPOLL_CTL_DEL, connection.socket, nullptr);
    hasWork.notify_one();
}

void HttpServer::Parts::Refuse(Connection& connection, int status) {
    engine::Log::Info(
        kTag, fmt::format("{} {} {} {} refused", connection.peer,
                          connection.request.method.empty() ? "-" : connection.request.method,
                          LoggedPath(connection.request.url), status));
    WriteNow(connection.socket, RefusalOf(status));
    // Only the sending side is closed. The client sees the end of the answer while its remaining
    // bytes are still taken in and dropped, until it closes too or the linger time is over.
    shutdown(connection.socket, SHUT_WR);
    connection.received.clear();
    connection.isLingering = true;
    connection.closesAt = SteadyClock::now() + std::chrono::milliseconds(kLingerMilliseconds);
}

void HttpServer::Parts::Close(Connection& connection) {
    // Copied first, because `connection` is destroyed by the erase at the end.
    const int socket = connection.socket;
    if (!connection.isWithWorker) epoll_ctl(polling, EPOLL_CTL_DEL, socket, nullptr);
    if (--fromAddress[connection.peer] <= 0) fromAddress.erase(connection.peer);
    close(socket);
    connections.erase(socket);
}

void HttpServer::Parts::TakeFinished() {
    std::uint64_t count = 0;
    // The count is reset before the list is taken. The other way round, a worker finishing in
    // between would have its wake swallowed and its connection left lying in `finished`.
    [[maybe_unused]] const ssize_t read = ::read(wakeUp, &count, sizeof count);
    std::vector<Finished> done;
    {
        const std::lock_guard hold(lock);
        done.swap(finished);
    }
    for (const auto [connection, isSent] : done) {
        --withWorkers;
        connection->isWithWorker = false;
        // A failed write leaves the client with a broken answer, so nothing more can be sent on
        // that connection.
        if (!isSent || !connection->keepsAlive || isStopping) {
            Close(*connection);
            continue;
        }
        connection->isRequestBegun = false;
        connection->hasGoneAhead = false;
        connection->request = {};
        connection->closesAt = Idle();
        epoll_event event{.events = EPOLLIN, .data = {.fd = connection->socket}};
        epoll_ctl(polling, EPOLL_CTL_ADD, connection->socket, &event);
        Advance(*connection);  // a request that came right behind the last one
    }
}

void HttpServer::Parts::CloseOverdue() {
    const Moment now = SteadyClock::now();
    // Gathered first and closed afterwards, since closing erases from the map this loop walks
    // through.
    std::vector<Connection*> overdue;
    for (const auto& [socket, connection] : connections) {
        const bool isOverdue = !connection->isWithWorker && now >= connection->closesAt;
        // When stopping, every connection without a worker goes at once, whatever its deadline.
        if (isOverdue || (isStopping && !connection->isWithWorker))
            overdue.push_back(connection.get());
    }
    for (Connection* connection : overdue) {
        // A request may have arrived while this thread was held up, as by a stalled machine, and
        // not been read yet: it is served, not cut off with the idle connection.
        char next = 0;
        const bool isIdle = !connection->isRequestBegun && !connection->isLingering;
        if (isIdle && !isStopping &&
            recv(connection->socket, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0) {
            Receive(*connection);
            continue;
        }
        // A request that has begun but not arrived in time is told so with 408. Idle and lingering
        // connections are closed without a word.
        if (connection->isRequestBegun && !connection->isLingering && !isStopping) {
            Refuse(*connection, 408);
        } else {
            Close(*connection);
        }
    }
}

void HttpServer::Parts::Work() {
    while (true) {
        Connection* connection = nullptr;
        {
            std::unique_lock hold(lock);
            hasWork.wait(hold, [this] { return isClosing || !waiting.empty(); });
            // After closing begins, a worker still empties the queue and returns when nothing
            // waits.
            if (waiting.empty()) return;
            connection = waiting.front();
            waiting.pop_front();
        }
        ++answering;
        const Moment started = SteadyClock::now();
        const platform::HttpRequest& request = connection->request;
        platform::HttpResponse response;
        try {
            response = services.Handle(request);
        } catch (const std::exception& error) {
            engine::Log::Error("Services", error.what());
            response = platform::HttpResponse::WithStatus(500, Envelope(500));
            response.contentType = "application/json";
        }
        // Asked again here, so that an answer sent during a stop tells the client that the
        // connection closes.
        const bool keepsAlive = connection->keepsAlive && !isStopping;
        const bool isSent =
            WriteAll(connection->socket,
                     Answer(response.status, response.contentType, response.body, keepsAlive));
        engine::Log::Info(
            kTag,
            fmt::format(
                "{} {} {} {} {}B {:.1f}ms", connection->peer, request.method,
                LoggedPath(request.url), response.status, response.body.size(),
                std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count()));
        // Written before the lock is taken below, which is what makes it visible to the thread
        // that picks up `finished`.
        connection->keepsAlive = keepsAlive;
        --answering;
        {
            const std::lock_guard hold(lock);
            // From here on the connection is the epoll thread's again and may be destroyed at any
            // moment, so the worker must not touch it any more.
            finished.push_back({connection, isSent});
        }
        Wake();
    }
}

void HttpServer::Parts::Serve() {
    polling = epoll_create1(EPOLL_CLOEXEC);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // With a limit of 1024 files, 896 connections are allowed; with 200, which is not above 256,
    // it is 128.
    mostConnections =
        std::size_t(files.rlim_cur > 2 * kSpareFiles ? files.rlim_cur - kSpareFiles : kSpareFiles);
    for (const int socket : {listening, wakeUp}) {
        epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
        epoll_ctl(polling, EPOLL_CTL_ADD, socket, &event);
    }
    std::vector<std::thread> workers;
    for (int index = 0; index < options.workers; ++index) workers.emplace_back([this] { Work(); });

    bool isListening = true;
    epoll_event events[256];
    // After a stop the loop goes on until each request handed to a worker has come back.
    while (isListening || withWorkers > 0) {
        // Waits for 50 milliseconds at most, so that deadlines are looked at even when no socket
        // stirs.
        const int count = epoll_wait(polling, events, std::size(events), kTickMilliseconds);
        for (int index = 0; index < count; ++index) {
            const int socket = events[index].data.fd;
            if (socket == listening) {
                if (isListening) AcceptAll();
            } else if (socket == wakeUp) {
                TakeFinished();
            } else if (const auto found = connections.find(socket); found != connections.end()) {
                // Looked up by number, as an earlier event of the same batch may have closed the
                // connection; its event is then passed over.
                Receive(*found->second);
            }
        }
        if (isStopping && isListening) {
            isListening = false;
            // No more connections are accepted, but the socket itself stays open until the
            // destructor.
            epoll_ctl(polling, EPOLL_CTL_DEL, listening, nullptr);
        }
        CloseOverdue();
    }
    {
        const std::lock_guard hold(lock);
        // Set when no request is with a worker, so the queue is empty and each worker returns as
        // it wakes.
        isClosing = true;
    }
    hasWork.notify_all();
    for (std::thread& worker : workers) worker.join();
    while (!connections.empty()) Close(*connections.begin()->second);
    close(polling);
}

HttpServer::HttpServer(Services& services, Options options)
    : parts(new Parts{.services = services, .options = std::move(options)}) {}

// `Listen` has to have returned before this, as its thread and the workers use both descriptors.
HttpServer::~HttpServer() {
    if (parts->listening >= 0) close(parts->listening);
    close(parts->wakeUp);
}

int HttpServer::Bind() {
    const Options& options = parts->options;
    addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options.port);
    if (getaddrinfo(options.host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int bound = -1;
    // The first address that can be both bound and listened on is taken, and the rest are not
    // tried.
    for (const addrinfo* address = found; address && bound < 0; address = address->ai_next) {
        const int socket =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     address->ai_protocol);
        if (socket < 0) continue;
        // Not the port-sharing kind, which would let a second server take half the connections.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(socket, address->ai_addr, address->ai_addrlen) == 0 &&
            ::listen(socket, kBacklog) == 0) {
            bound = socket;
        } else {
            close(socket);
        }
    }
    freeaddrinfo(found);
    if (bound < 0) return -1;
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    // Asks for the port actually bound: with port 0 the system picks a free one, and the caller
    // learns it from the return value.
    getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size);
    parts->listening = bound;
    return ntohs(address.ss_family == AF_INET6
                     ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                     : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

bool HttpServer::Listen() {
    if (parts->listening < 0) return false;
    parts->Serve();
    return true;
}

void HttpServer::Stop() {
    // Set before the wake, so that the loop finds it when it stirs.
    parts->isStopping = true;
    parts->Wake();
}

// Requests that a worker has taken up and not finished writing; those still queued are not among
// them.
int HttpServer::Answering() const { return parts->answering; }

}  // namespace corvane::services
