/*
 * Builds the graph of states and transitions from the flow files, collecting problems instead of
 * stopping at the first. The constructor makes three passes: it declares the states, then connects
 * transitions, entries and start states, then reports states that nothing named as a target.
 * `Require` looks a name up, and `Target` also records it for that last pass. The content rule
 * reports these problems together with states that have nothing to show or do.
 */
#include "game/flow/public/FlowGraph.h"

#include <algorithm>
#include <sstream>

#include "engine/support/Boundary.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateManager.h"
#include "game/flow/statemachine/FlowTags.h"

namespace corvane::flow {
namespace {

template <class Tag>
std::vector<Ref<Tag>> TagsOf(const FlowFile& file) {
    return file.root->GetComponentsInChildren<Tag>(true);
}

bool SceneHoldsManager(const tags::State& state) {
    if (!Scenes::Exists(state.scene)) return false;
    const auto scene = AnyTemplate(state.scene + ".scene").Root();
    // The manager must name this very state; a scene with managers for other states only doesn't
    // count.
    return std::ranges::any_of(
        scene->GetComponentsInChildren<StateManager>(true),
        [&](const auto& manager) { return manager->State() == state.Name(); });
}

/// What stands between a state and having something to show or do; empty if nothing does.
std::string FindManagerProblem(const tags::State& state) {
    if (!state.screen.empty() && !AnyTemplate(state.screen).Exists()) {
        return Format("has the unknown screen '{0}'", state.screen);
    }
    // A given scene decides the result alone: a valid screen on the same state doesn't make up for
    // a scene without its manager.
    if (!state.scene.empty()) {
        return SceneHoldsManager(state) ? "" : Format("has no manager in scene '{0}'", state.scene);
    }
    const bool isServed = state.GetComponent<StateManager>() || !state.screen.empty() ||
                          state.GetComponent<tags::Machine>();
    return isServed ? "" : "needs a screen, a scene or a manager (with=\"...\")";
}

const ContentRule flowRule([](ContentReport& report) {
    const FlowGraph graph(FlowGraph::ContentFiles());
    for (const auto& problem : graph.Problems()) report.Error({problem.file}, problem.reason);
    for (const FlowFile& file : FlowGraph::ContentFiles()) {
        for (const auto& state : TagsOf<tags::State>(file)) {
            const std::string problem = FindManagerProblem(*state);
            if (problem.empty()) continue;
            report.Error({file.path}, Format("state '{0}' {1}", state->Name(), problem));
        }
    }
});

}  // namespace

std::vector<FlowFile> FlowGraph::ContentFiles() {
    std::vector<FlowFile> files;
    for (const std::string& path : ContentIndex::EndingWith(".flow.xml")) {
        // Only the last extension is cut, so "shop.flow.xml" is opened as the template
        // "shop.flow".
        const AnyTemplate file(path.substr(0, path.rfind('.')));
        Guard(path, [&] { files.push_back({path, file.Root()}); });
    }
    return files;
}

std::vector<ContentPlace> FlowGraph::PlacesOfState(std::string_view state) {
    std::vector<ContentPlace> places;
    for (const FlowFile& file : ContentFiles()) {
        for (const auto& declaration : TagsOf<tags::State>(file)) {
            if (declaration->Name() != state) continue;
            const std::string xml = ContentIndex::Read(file.path);
            const std::size_t at = xml.find(Format("name=\"{0}\"", state));
            places.push_back({file.path, at == xml.npos ? 0 : ContentIndex::LineAt(xml, at)});
        }
    }
    return places;
}

// Both events count as known even when no transition in the files uses them.
FlowGraph::FlowGraph() : events{kPopEvent, kBackEvent} {}

FlowGraph::FlowGraph(const std::vector<FlowFile>& files) : FlowGraph() {
    // The states of all files are declared before any file is connected, so a transition may name
    // a state from a later file.
    for (const FlowFile& file : files) {
        for (const auto& state : TagsOf<tags::State>(file)) Declare(file.path, state);
    }
    for (const FlowFile& file : files) {
        for (const auto& on : TagsOf<tags::On>(file)) Connect(file.path, *on);
        for (const auto& entry : TagsOf<tags::Entry>(file)) Connect(file.path, *entry);
        for (const auto& tag : TagsOf<tags::Machine>(file)) {
            // The cast gives null when an earlier plain `State` took the name, since the first
            // declaration is the one kept.
            auto* machine = dynamic_cast<StateMachineStateSO*>(Find(tag->Name()));
            if (machine && !tag->start.empty()) {
                machine->defaultGoToState = Target(file.path, tag->start);
            }
        }
    }
    for (const FlowFile& file : files) {
        for (const auto& state : TagsOf<tags::State>(file)) {
            // `targets` holds the names that transitions, entries and starts asked for. A
            // transition refused as malformed never reached `Target`, so the state it meant can be
            // reported here as well.
            if (targets.contains(state->Name())) continue;
            problems.push_back({file.path, Format("no way leads into state '{0}'", state->Name())});
        }
    }
}

StateSO* FlowGraph::Find(std::string_view state) const {
    const auto found = states.find(state);
    return found == states.end() ? nullptr : found->second.get();
}

StateMachineStateSO* FlowGraph::Root() const {
    return dynamic_cast<StateMachineStateSO*>(Find(kRootMachine));
}

void FlowGraph::Declare(const std::string& file, Ref<tags::State> declaration) {
    const std::string& name = declaration->Name();
    // The first declaration wins, and a repeated one stays out of `declarations`, so each name
    // occurs there once.
    if (Find(name)) {
        problems.push_back({file, Format("state '{0}' is declared twice", name)});
        return;
    }
    states[name] = declaration.As<tags::Machine>() ? std::make_unique<StateMachineStateSO>(name)
                                                   : std::make_unique<StateSO>(name);
    declarations.push_back(declaration);
}

void FlowGraph::Connect(const std::string& file, const tags::On& on) {
    StateSO* enclosing = Enclosing(on);
    // Each term adds 0 or 1: a push and a goto together give 2, and the tag is refused.
    const int targetCount = !on.push.empty() + !on.replace.empty() + !on.goTo.empty();
    if (on.event.empty() || targetCount != 1 || (on.from.empty() && !enclosing)) {
        problems.push_back({file, Format("<On event=\"{0}\"> needs an event, a state to start from "
                                         "and one of push, replace and goto",
                                         on.event)});
        return;
    }
    // Exactly one target is non-empty after the check above, so joining the three yields that one.
    // For a goto, both the replace and the push flag are false.
    const EventStateData transition{on.event, Target(file, on.push + on.replace + on.goTo),
                                    !on.replace.empty(), !on.push.empty(), on.back};
    // With "A B" the same transition goes into the tables of both states. When `from` is empty,
    // the check above has made sure that `enclosing` isn't null.
    std::istringstream sources(on.from.empty() ? enclosing->Name() : on.from);
    for (std::string from; sources >> from;) {
        if (from != "*") {
            StateSO* state = Require(file, from);
            if (state) AddTransition(file, state->transitions, from, transition);
            continue;
        }
        // A "*" goes into the common transitions of the enclosing machine. Directly inside a plain
        // state, or outside any state, it goes into those of the root machine.
        auto* machine = dynamic_cast<StateMachineStateSO*>(enclosing);
        if (!machine) machine = Root();
        if (machine) AddTransition(file, machine->commonTransitions, from, transition);
    }
}

void FlowGraph::Connect(const std::string& file, const tags::Entry& entry) {
    if (auto* machine = dynamic_cast<StateMachineStateSO*>(Enclosing(entry))) {
        AddTransition(file, machine->entryTransitions, machine->Name(),
                      {entry.event, Target(file, entry.goTo)});
    } else {
        problems.push_back({file, "<Entry> belongs inside a <Machine>"});
    }
}

void FlowGraph::AddTransition(const std::string& file, TransitionTable& table,
                              const std::string& from, const EventStateData& transition) {
    // `Require` has already reported the unknown target. Returning before the insert keeps the
    // event unknown too, unless another transition leads somewhere with it.
    if (!transition.goToState) return;
    events.insert(transition.stateMachineEvent);
    if (table.Add(transition)) return;
    problems.push_back({file, Format("event '{0}' already leads out of '{1}'",
                                     transition.stateMachineEvent, from)});
}

StateSO* FlowGraph::Require(const std::string& file, const std::string& state) {
    StateSO* found = Find(state);
    if (!found) problems.push_back({file, Format("unknown state '{0}'", state)});
    return found;
}

StateSO* FlowGraph::Target(const std::string& file, const std::string& state) {
    targets.insert(state);
    return Require(file, state);
}

// The surrounding state is looked up by name, so a tag inside a repeated declaration adds to the
// state that the first one made.
StateSO* FlowGraph::Enclosing(const Component& tag) const {
    const auto state = tag.GetComponentInParent<tags::State>();
    return state ? Find(state->Name()) : nullptr;
}

}  // namespace corvane::flow
