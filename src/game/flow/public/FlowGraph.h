#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/flow/public/StateSO.h"

namespace corvane::flow {

namespace tags {
class Entry;
class On;
class State;
}  // namespace tags

/// A flow file: where it is, and its sleeping template.
struct FlowFile {
    std::string path;
    Ref<GameObject> root;
};

/// The states and transitions of all flow files, merged.
class FlowGraph {
public:
    static constexpr char kRootMachine[] = "Root";

    struct Problem {
        std::string file;
        std::string reason;
    };

    /// Reads every `*.flow.xml` of the content folder.
    static std::vector<FlowFile> ContentFiles();
    /// Where the content declares a state of this name.
    static std::vector<ContentPlace> PlacesOfState(std::string_view state);

    FlowGraph();
    /// What is wrong is left out and listed in `Problems`.
    explicit FlowGraph(const std::vector<FlowFile>& files);

    StateSO* Find(std::string_view state) const;
    StateMachineStateSO* Root() const;
    bool HasEvent(std::string_view event) const { return events.contains(event); }
    /// The elements that declare the states, in the order they were read.
    const std::vector<Ref<tags::State>>& Declarations() const { return declarations; }
    const std::vector<Problem>& Problems() const { return problems; }

private:
    void Declare(const std::string& file, Ref<tags::State> declaration);
    void Connect(const std::string& file, const tags::On& on);
    void Connect(const std::string& file, const tags::Entry& entry);
    void AddTransition(const std::string& file, TransitionTable& table, const std::string& from,
                       const EventStateData& transition);
    StateSO* Require(const std::string& file, const std::string& state);
    StateSO* Target(const std::string& file, const std::string& state);
    StateSO* Enclosing(const Component& tag) const;

    std::map<std::string, std::unique_ptr<StateSO>, std::less<>> states;
    std::set<std::string, std::less<>> events;
    std::set<std::string> targets{kRootMachine};
    std::vector<Ref<tags::State>> declarations;
    std::vector<Problem> problems;
};

}  // namespace corvane::flow
