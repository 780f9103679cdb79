#pragma once

#include <memory>
#include <string>

#include "services/Services.h"

namespace corvane::services {

/// The services over plain HTTP/1.1, for several devices. One thread reads every connection
/// without blocking, so that a client which connects and sends nothing, or sends a byte now and
/// then, holds up nobody; only a request that has arrived whole reaches a worker. Connections are
/// kept alive between requests, but never idle for long, and each request leaves one line in the
/// log, at level info.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  ///< zero takes any free one
        int workers = 64;
        /// A connection with no request begun is closed after this long.
        int idleSeconds = 5;
        /// The time a request's head and body may take to arrive, from its first byte.
        int requestSeconds = 10;
        /// Open connections from one address; more are answered 503 and closed. Behind a proxy
        /// every connection comes from its address, so there it must exceed the proxy's own.
        int connectionsPerAddress = 64;
        /// Whole requests waiting for a worker; more are answered 503 at once, not queued.
        int waitingRequests = 256;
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
