#pragma once

#include <map>
#include <string>

#include "platform/http/HttpMessage.h"
#include "services/Database.h"

namespace corvane::services {

using platform::HttpRequest;
using platform::HttpResponse;

/// The other end of the game's network clients. It serves one request at a time, each in one
/// transaction that is on disk before the answer leaves.
class Services {
public:
    static constexpr std::size_t kLargestBody = 2 * 1024 * 1024;

    /// The folder holds the database and the files that an operator may edit.
    explicit Services(std::string folder);

    /// Never throws.
    HttpResponse Handle(const HttpRequest& request);

    /// An operator's JSON object, read anew each time. While an edit has broken the file, its last
    /// good contents stand in.
    Json OperatorFile(const std::string& name);

    const std::string folder;
    Database database;

private:
    std::map<std::string, Json> lastGoodFiles;
};

/// A request on its way to its handler.
struct Exchange {
    /// The body, which must be a JSON object.
    Json Body() const;

    Services& services;
    const HttpRequest& request;
    std::string rest;  ///< the path beyond the route's, decoded
};

/// Thrown by a handler, it undoes whatever the request has changed.
struct Refusal {
    HttpResponse response;
};

/// As a static, serves a path; one that ends in a slash serves all below it.
struct Route {
    using Handler = HttpResponse (*)(const Exchange&);
    Route(const char* method, std::string path, Handler handler);
};

HttpResponse JsonResponse(const Json& body, int status = 200);
/// UTC epoch seconds.
std::int64_t Now();
/// Unguessable hexadecimal text.
std::string NewSecret(std::size_t bytes = 24);
/// What is stored in place of a secret.
std::string Fingerprint(std::string_view secret);

}  // namespace corvane::services
