// The content check: loads everything that is authored and lists what is wrong with it.
// `--where NAME` prints instead the file that defines a registered type, a template or a state.

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"
#include "game/flow/public/FlowGraph.h"

using namespace corvane;

namespace {

/// Each place as "file:line", from the top of the checkout.
std::vector<std::string> PlacesOf(const std::string& name) {
    std::vector<std::string> places;
    for (const TypeInfo* type : TypeInfo::AllNamed(name)) {
        std::string_view file = type->file;
        if (file.starts_with("./")) file.remove_prefix(2);
        places.push_back(fmt::format("{}:{}: the type {}", file, type->line, type->name));
    }
    for (const std::string& path : ContentIndex::EndingWith(name + ".xml")) {
        if (path != name + ".xml" && !path.ends_with("/" + name + ".xml")) continue;
        places.push_back(fmt::format("content/{}:1: the template {}", path, name));
    }
    for (const ContentPlace& place : flow::FlowGraph::PlacesOfState(name)) {
        places.push_back(fmt::format("content/{}:{}: the state {}", place.file, place.line, name));
    }
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    if (engine::AnswerVersion(argc, argv, "zivoduv-check")) return 0;
    const bool isWhere = argc == 3 && std::string_view(argv[1]) == "--where";
    if (argc != 1 && !isWhere) {
        fmt::print(stderr, "Usage: zivoduv-check [--where NAME]\n");
        return 2;
    }
    std::string scratch = std::filesystem::temp_directory_path() / "zivoduv-check-XXXXXX";
    if (!mkdtemp(scratch.data())) return 2;
    Paths::SetData(scratch);
    if (isWhere) {
        const std::vector<std::string> places = PlacesOf(argv[2]);
        RemovePath(scratch);
        for (const std::string& place : places) fmt::print("{}\n", place);
        if (places.empty()) fmt::print(stderr, "Nothing is called {}\n", argv[2]);
        return places.empty();
    }
    const ContentReport report = ContentReport::CheckEverything();
    RemovePath(scratch);

    for (const std::string& problem : report.Problems()) fmt::print("{}\n", problem);
    const std::size_t problems = report.Problems().size() + CaughtExceptionCount();
    fmt::print("Content: {} files, {} problem(s)\n", report.CheckedFiles(), problems);
    std::fflush(nullptr);
    _exit(problems > 0);
}
