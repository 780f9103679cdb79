// The content check: loads everything that is authored and lists what is wrong with it.
// `--where NAME` prints instead where a registered type, a singleton, a template, a state, an
// event, a seam, a driver's command or a pre-game step of that name is defined.

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/Engine.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"
#include "engine/support/Seams.h"
#include "game/core/states/StateEvent.h"
#include "game/flow/public/FlowGraph.h"

using namespace corvane;

namespace {

/// Only a name of letters, digits and underscores is looked for in the sources.
bool IsIdentifier(const std::string& name) {
    return !name.empty() &&
           std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

/// The top of the checkout.
std::filesystem::path Top() {
    return std::filesystem::weakly_canonical(Paths::Content()).parent_path();
}

/// The classes of the source tree that are singletons of that name: a plain service, or a
/// manager that a scene holds once.
std::vector<std::string> SingletonsNamed(const std::string& name) {
    if (!IsIdentifier(name)) return {};
    const std::regex declaration("^(class|struct) " + name +
                                 R"(\b[^;{]*\b(core::)?(Scene)?Singleton(Auto)?<)");
    const std::filesystem::path top = Top();
    std::vector<std::string> places;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            if (!line.starts_with("class " + name) && !line.starts_with("struct " + name)) continue;
            if (!std::regex_search(line, declaration)) continue;
            places.push_back(fmt::format("{}:{}: the singleton {}",
                                         entry.path().lexically_relative(top).string(), number,
                                         name));
        }
    }
    std::ranges::sort(places);
    return places;
}

/// Where the flows handle the event, or say that a feature to come will.
std::vector<std::string> FlowPlacesOfEvent(const std::string& event) {
    std::vector<std::string> places;
    if (!IsIdentifier(event)) return places;
    const std::regex handling("<(On|Entry|Later)\\b[^>]*\\bevent=\"" + event + "\"");
    for (const std::string& path : ContentIndex::EndingWith(".flow.xml")) {
        const std::string xml = ContentIndex::Read(path);
        if (!Contains(xml, "\"" + event + "\"")) continue;
        for (auto at = std::sregex_iterator(xml.begin(), xml.end(), handling);
             at != std::sregex_iterator(); ++at) {
            const auto line = ContentIndex::LineAt(xml, static_cast<std::size_t>(at->position()));
            places.push_back(
                fmt::format("content/{}:{}: the flow of the event {}", path, line, event));
        }
    }
    return places;
}

/// A static's own line ends its statement, which may run on for a while after its name: the line
/// that names it, a little above, is the one to show.
int LineNaming(const SeamPlace& seam) {
    constexpr int kLinesAbove = 80;
    if (seam.name.empty()) return seam.line;
    std::ifstream file(Top() / std::string(seam.file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line) && int(lines.size()) < seam.line;) {
        lines.push_back(std::move(line));
    }
    const std::string quoted = "\"" + seam.name + "\"";
    const std::string named = "::" + seam.name;  // an enumerator, as a pre-game step's place
    for (int at = int(lines.size()); at > 0 && at > seam.line - kLinesAbove; --at) {
        const std::string& line = lines[std::size_t(at - 1)];
        if (Contains(line, quoted) || Contains(line, named)) return at;
    }
    return seam.line;
}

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
    for (std::string& place : SingletonsNamed(name)) places.push_back(std::move(place));
    for (const flow::Event* event : flow::Event::Declared()) {
        if (event->Name() != name) continue;
        places.push_back(fmt::format("{}:{}: the event {}", event->File(), event->Line(), name));
    }
    for (std::string& place : FlowPlacesOfEvent(name)) places.push_back(std::move(place));
    // A seam by its name, or every seam of a kind: the driver's commands are `Command`s, and what
    // comes between the loading screen and the map `PreGameStep`s.
    for (const SeamPlace& seam : Seams()) {
        if (seam.name != name && seam.kind != name) continue;
        const std::string called = seam.name.empty() ? "" : " " + seam.name;
        places.push_back(
            fmt::format("{}:{}: the {}{}", seam.file, LineNaming(seam), seam.kind, called));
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
