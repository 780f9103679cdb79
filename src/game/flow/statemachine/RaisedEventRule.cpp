// The content check's rule that every event a screen, a flow or the code raises leads somewhere:
// a field that names an event is called `event` or ends in `Event`, and code raises only the
// events that it declares as `flow::Event`.

#include "engine/Engine.h"
#include "game/core/states/OnTop.h"
#include "game/flow/public/FlowGraph.h"
#include "game/flow/statemachine/FlowTags.h"

namespace corvane::flow {
namespace {

struct RaisedEvent {
    std::string event;
    int line = 0;
    std::string attribute;
};

bool IsNameCharacter(char character) { return std::isalnum(static_cast<unsigned char>(character)); }

/// The name of the element whose attributes hold the offset.
std::string_view ElementAt(std::string_view xml, std::size_t at) {
    const std::size_t open = xml.rfind('<', at);
    std::size_t end = open + 1;
    while (end < xml.size() && IsNameCharacter(xml[end])) ++end;
    return xml.substr(open + 1, end - open - 1);
}

/// The events that the attributes of a file raise. `<On>` and `<Entry>` handle theirs.
std::vector<RaisedEvent> RaisedIn(std::string_view xml) {
    std::vector<RaisedEvent> raised;
    for (auto at = xml.find("=\""); at != xml.npos; at = xml.find("=\"", at + 2)) {
        std::size_t start = at;
        while (start > 0 && IsNameCharacter(xml[start - 1])) --start;
        const std::string_view attribute = xml.substr(start, at - start);
        if (attribute != "event" && !attribute.ends_with("Event")) continue;
        const std::string_view element = ElementAt(xml, start);
        if (element == "On" || element == "Entry" || element == "Later") continue;
        const std::size_t value = at + 2;
        const std::string_view event = xml.substr(value, xml.find('"', value) - value);
        if (event.empty() || Contains(event, "$")) continue;
        raised.push_back(
            {std::string(event), ContentIndex::LineAt(xml, value), std::string(attribute)});
    }
    return raised;
}

const ContentRule raisedEventRule([](ContentReport& report) {
    const std::vector<FlowFile> files = FlowGraph::ContentFiles();
    const FlowGraph graph(files);
    std::set<std::string, std::less<>> later;
    for (const FlowFile& file : files) {
        for (const auto& tag : file.root->GetComponentsInChildren<tags::Later>(true)) {
            later.insert(tag->event);
            if (!graph.HasEvent(tag->event)) continue;
            report.Error({file.path},
                         Format("event '{0}' leads somewhere now: remove its <Later>", tag->event));
        }
    }
    for (const std::string& path : ContentIndex::EndingWith(".xml")) {
        for (const RaisedEvent& raised : RaisedIn(ContentIndex::Read(path))) {
            // A screen or a button closes the screen's own state by one short form.
            if (raised.event == kPopEvent.Name()) {
                report.Error({path, raised.line},
                             Format("a screen closes its own state by closes=\"true\", not "
                                    "{0}=\"Pop\"",
                                    raised.attribute));
                continue;
            }
            if (graph.HasEvent(raised.event) || later.contains(raised.event)) continue;
            report.Error({path, raised.line},
                         Format("no flow handles the event '{0}' (a feature to come can say "
                                "<Later event=\"{0}\"/>)",
                                raised.event));
        }
    }
    for (const Event* declared : Event::Declared()) {
        const std::string& name = declared->Name();
        if (declared->IsHeardByCode() || graph.HasEvent(name) || later.contains(name)) continue;
        // A place in the code, not in the content: the problem names it in full.
        report.Error(ContentPlace{},
                     Format("{0}:{1}: no flow handles the event '{2}' that the code declares (a "
                            "feature to come can say <Later event=\"{2}\"/>)",
                            declared->File(), declared->Line(), name));
    }
    for (const State* declared : State::Declared()) {
        if (graph.Find(declared->Name())) continue;
        report.Error(ContentPlace{}, Format("{0}:{1}: no flow declares the state '{2}' that the "
                                            "code names",
                                            declared->File(), declared->Line(), declared->Name()));
    }
});

}  // namespace
}  // namespace corvane::flow
