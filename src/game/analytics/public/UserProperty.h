#pragma once

#include <source_location>
#include <string>

namespace corvane::analytics {

/// As a static, gives the value of a user property that belongs to a feature, such as "decor".
struct UserProperty {
    UserProperty(const char* name, std::string (*value)(),
                 std::source_location where = std::source_location::current());
};

}  // namespace corvane::analytics
