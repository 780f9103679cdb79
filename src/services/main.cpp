#include <fmt/core.h>
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <mutex>

#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"
#include "engine/support/Strings.h"
#include "services/Services.h"

namespace {

using namespace corvane;

constexpr int kHighestPort = 65535;

int Serve(const std::string& host, int port, const std::string& folder) {
    services::Services services(folder);
    std::mutex oneAtATime;
    const auto answer = [&](const httplib::Request& in, httplib::Response& out) {
        const platform::HttpRequest request{
            in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body};
        const std::lock_guard lock(oneAtATime);
        const platform::HttpResponse response = services.Handle(request);
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    };

    httplib::Server server;
    server.set_payload_max_length(services::Services::kLargestBody);
    // The library's default would let a second server share the port unnoticed.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // A body of unknown length would escape the limit.
    server.set_pre_routing_handler([](const httplib::Request& in, httplib::Response& out) {
        const bool isBounded = !in.has_header("Transfer-Encoding") &&
                               !in.has_header("Content-Encoding") &&
                               (in.method == "GET" || in.has_header("Content-Length"));
        if (isBounded) return httplib::Server::HandlerResponse::Unhandled;
        out.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Get(".*", answer).Post(".*", answer);

    const int boundPort = port == 0                         ? server.bind_to_any_port(host)
                          : server.bind_to_port(host, port) ? port
                                                            : -1;
    if (boundPort < 0) {
        fmt::print(stderr, "Cannot listen on {}:{}.\n", host, port);
        return 1;
    }
    fmt::print("Listening on http://{}:{}\n", host, boundPort);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("The online services of Zivoduv, for several devices.", "zivoduv-services");
    program.set_version_flag("--version", "zivoduv-services " + std::string(engine::kVersion));
    std::string address = "127.0.0.1:8470";
    std::string folder = engine::Paths::Data() + "-services";
    program.add_option("--listen", address, "Port 0 takes any free one")
        ->type_name("ADDRESS:PORT")
        ->capture_default_str();
    program.add_option("--data", folder, "The database and the operator's files")
        ->type_name("DIR")
        ->capture_default_str();
    CLI11_PARSE(program, argc, argv);

    const std::size_t colon = address.rfind(':');
    const int port = engine::ParseInt(address.substr(colon + 1)).value_or(-1);
    if (colon == address.npos || colon == 0 || port < 0 || port > kHighestPort) {
        fmt::print(stderr, "--listen: write an address such as 127.0.0.1:8470\n");
        return 2;
    }
    return Serve(address.substr(0, colon), port, folder);
}
