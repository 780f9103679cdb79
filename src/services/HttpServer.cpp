#include "services/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>

#include "engine/support/Log.h"

namespace corvane::services {
namespace {

constexpr const char* kTag = "Access";
constexpr int kBacklog = 1024;
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr int kReadSeconds = 10;

using Moment = std::chrono::steady_clock::time_point;

Moment& Started() {
    thread_local Moment started;
    return started;
}

/// Only the route: a query might carry a secret, and the body and headers do.
std::string LoggedPath(const httplib::Request& in) {
    std::string path = in.path.substr(0, 200);
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    }
    return path;
}

}  // namespace

struct HttpServer::Parts {
    Services& services;
    Options options;
    httplib::Server server;
    int listening = -1;
    std::atomic<int> answering = 0;
};

HttpServer::HttpServer(Services& services, Options options)
    : parts(new Parts{services, std::move(options), {}, -1, 0}) {
    httplib::Server& server = parts->server;
    const int workers = parts->options.workers;
    server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server.set_payload_max_length(Services::kLargestBody);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_keep_alive_timeout(parts->options.idleSeconds);
    server.set_read_timeout(kReadSeconds);
    server.set_write_timeout(kReadSeconds);
    // The library's default would let a second server share the port unnoticed. Accepted
    // connections inherit no delay, so that an answer never waits for the client's
    // acknowledgement.
    server.set_socket_options([this](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        parts->listening = socket;
    });
    // A body of unknown length would escape the limit.
    server.set_pre_routing_handler([](const httplib::Request& in, httplib::Response& out) {
        Started() = std::chrono::steady_clock::now();
        const bool isBounded = !in.has_header("Transfer-Encoding") &&
                               !in.has_header("Content-Encoding") &&
                               (in.method == "GET" || in.has_header("Content-Length"));
        if (isBounded) return httplib::Server::HandlerResponse::Unhandled;
        out.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_logger([](const httplib::Request& in, const httplib::Response& out) {
        const auto spent = std::chrono::steady_clock::now() - Started();
        engine::Log::Info(
            kTag, fmt::format("{} {} {} {} {}B {:.1f}ms", in.remote_addr, in.method, LoggedPath(in),
                              out.status, out.body.size(),
                              std::chrono::duration<double, std::milli>(spent).count()));
    });
    const auto answer = [this](const httplib::Request& in, httplib::Response& out) {
        ++parts->answering;
        const struct Done {
            std::atomic<int>& answering;
            ~Done() { --answering; }
        } done{parts->answering};
        const platform::HttpRequest request{
            in.method, in.target, {in.headers.begin(), in.headers.end()},
            in.body,   0,         in.remote_addr};
        const platform::HttpResponse response = parts->services.Handle(request);
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    };
    server.Get(".*", answer).Post(".*", answer);
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
    httplib::Server& server = parts->server;
    const Options& options = parts->options;
    const int port = options.port == 0 ? server.bind_to_any_port(options.host)
                     : server.bind_to_port(options.host, options.port) ? options.port
                                                                       : -1;
    // The library listens with a short queue; a second call lengthens it.
    if (port >= 0 && parts->listening >= 0) ::listen(parts->listening, kBacklog);
    return port;
}

bool HttpServer::Listen() { return parts->server.listen_after_bind(); }

void HttpServer::Stop() { parts->server.stop(); }

int HttpServer::Answering() const { return parts->answering; }

}  // namespace corvane::services
