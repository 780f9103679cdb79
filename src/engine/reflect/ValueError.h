#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::engine {

/// A value that does not fit its field. The message names the member, never a stored value.
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const std::string& reason) : std::runtime_error(reason) {}
    ValueError(std::string_view member, const ValueError& inner)
        : std::runtime_error(std::string(member) + (inner.innermost.empty() ? ": " : ".") +
                             inner.what()),
          innermost(inner.innermost.empty() ? member : inner.innermost) {}

    /// The name of the member at fault; empty if the whole value is.
    std::string innermost;
};

}  // namespace corvane::engine
