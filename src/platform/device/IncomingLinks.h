#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvane::platform {

/// Links by which the game is opened, as a phone hands them to an app. A link that arrives before
/// anyone listens waits for the first listener.
class IncomingLinks {
public:
    using Listener = std::function<void(const std::string& url)>;

    /// Replaces the listener; links that waited for one reach it at once.
    static void Listen(Listener listener);
    static void Receive(std::string_view url);
};

}  // namespace corvane::platform
