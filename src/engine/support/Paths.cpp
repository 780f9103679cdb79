#include "engine/support/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace corvane::engine {

namespace {

std::string DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/zivoduv";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/zivoduv";
}

/// The build puts the content and the baked files beside the folder of programs.
std::string BesidePrograms(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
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
    static std::string folder = DefaultDataFolder();
    return folder;
}

}  // namespace

const std::string& Paths::Content() { return ContentFolder(); }
const std::string& Paths::Baked() { return BakedFolder(); }
const std::string& Paths::Data() { return DataFolder(); }
void Paths::SetContent(std::string folder) { ContentFolder() = std::move(folder); }
void Paths::SetBaked(std::string folder) { BakedFolder() = std::move(folder); }
void Paths::SetData(std::string folder) { DataFolder() = std::move(folder); }

}  // namespace corvane::engine
