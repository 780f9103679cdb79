#pragma once

#include <string>
#include <string_view>

namespace corvane::engine {

/// What whoever runs the game may change: keys, addresses, the log level. A setting `Some_Name`
/// comes from the variable ZIVODUV_SOME_NAME, or else from settings.json in the config folder.
/// Each is listed in docs/settings.md.
class Settings {
public:
    static std::string Get(std::string_view name, std::string_view fallback = {});
    /// Moves settings.json from where the game kept it before (the data folder) to the config
    /// folder, unless one is there already. Should it fail, the old file is read where it is.
    static void MoveFrom(const std::string& oldFolder);
    /// For this run only; it wins over the variable and the file.
    static void Override(std::string_view name, std::string_view value);
};

}  // namespace corvane::engine
