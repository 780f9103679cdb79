#pragma once

#include <string>
#include <string_view>

namespace corvane::engine {

/// What whoever runs the game may change: keys, addresses, the log level. A setting `Some_Name`
/// comes from the variable ZIVODUV_SOME_NAME, or else from settings.json in the data folder.
/// Each is listed in docs/settings.md.
class Settings {
public:
    static std::string Get(std::string_view name, std::string_view fallback = {});
};

}  // namespace corvane::engine
