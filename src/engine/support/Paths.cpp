/*
 * Works out where the game's folders lie: from the environment for the player's files, and from
 * the running program's location for the content, baked files and modules. Apart from the modules
 * and spares, a folder is worked out once, on first use, and held in a static that the setters
 * overwrite. A reference handed out earlier therefore shows the new path after a set.
 */
#include "engine/support/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace corvane::engine {

namespace {

/// `$VARIABLE/zivoduv`, or `$HOME/fallback/zivoduv` where the variable is unset or relative, as
/// the XDG base directories have it.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* folder = std::getenv(variable);
    if (folder && *folder == '/') return std::string(folder) + "/zivoduv";
    // Without `HOME` the path starts at the working directory, as in `./.local/share/zivoduv`.
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + fallback + "/zivoduv";
}

std::filesystem::path ProgramFolder() {
    // The link names the running executable, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// The build puts the content and the baked files beside the folder of programs; an installed
/// game finds them in share/zivoduv beside it.
std::string BesidePrograms(const char* name) {
    const auto root = ProgramFolder().parent_path();
    const auto installed = root / "share/zivoduv" / name;
    // For /usr/bin/game the root is /usr: /usr/share/zivoduv/content is chosen only if it exists
    // and /usr/content does not. With neither there, the answer is /usr/content.
    if (!std::filesystem::exists(root / name) && std::filesystem::exists(installed)) {
        return installed;
    }
    return root / name;
}

std::string& ContentFolder() {
    static std::string folder = std::filesystem::weakly_canonical(BesidePrograms("content"));
    return folder;
}

std::string& BakedFolder() {
    static std::string folder = BesidePrograms("baked");
    return folder;
}

std::string& DataFolder() {
    static std::string folder = Paths::DefaultData();
    return folder;
}

std::string& ConfigFolder() {
    static std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config");
    return folder;
}

std::string& StateFolder() {
    static std::string folder = XdgFolder("XDG_STATE_HOME", ".local/state");
    return folder;
}

}  // namespace

const std::string& Paths::Content() { return ContentFolder(); }
const std::string& Paths::Baked() { return BakedFolder(); }
const std::string& Paths::Data() { return DataFolder(); }
std::string Paths::Spares() { return DataFolder() + "/spare"; }
const std::string& Paths::Config() { return ConfigFolder(); }
const std::string& Paths::State() { return StateFolder(); }

std::string Paths::Modules() { return ProgramFolder().parent_path() / "lib/zivoduv"; }

void Paths::SetContent(std::string folder) { ContentFolder() = std::move(folder); }
void Paths::SetBaked(std::string folder) { BakedFolder() = std::move(folder); }

void Paths::SetData(std::string folder) {
    // The copies come before the move, which leaves `folder` unspecified. A separate config folder
    // must be set after this call, or it is overwritten here.
    ConfigFolder() = folder;
    StateFolder() = folder;
    DataFolder() = std::move(folder);
}

void Paths::SetConfig(std::string folder) { ConfigFolder() = std::move(folder); }
std::string Paths::DefaultData() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace corvane::engine
