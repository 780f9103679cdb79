#pragma once

#include <memory>
#include <string>

#include "services/Services.h"

namespace corvane::services {

/// The services over plain HTTP, for several devices. Connections are kept alive between requests,
/// but never idle for long, and each request leaves one line in the log, at level info.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  ///< zero takes any free one
        int workers = 64;
        int idleSeconds = 5;
    };

    HttpServer(Services& services, Options options);
    ~HttpServer();

    /// The port it listens on; -1 if it cannot.
    int Bind();
    /// Serves until Stop(), and finishes the requests that are in flight.
    bool Listen();
    /// From any thread.
    void Stop();
    /// How many requests are being answered now.
    int Answering() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace corvane::services
