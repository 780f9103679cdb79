#pragma once

#include <string>
#include <string_view>

namespace corvane::platform {

/// Hands web and store links to the desktop. Until the browser is switched on, it only remembers
/// them.
class UrlOpener {
public:
    /// False for anything but a well-formed http, https or market link.
    static bool Open(std::string_view url);
    static const std::string& LastOpened();
};

}  // namespace corvane::platform
