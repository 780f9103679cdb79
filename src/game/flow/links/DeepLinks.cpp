#include "game/flow/public/DeepLinks.h"

#include "game/core/flow/StateEvent.h"
#include "game/flow/public/FlowGraph.h"

namespace corvane::flow {

REGISTER(DeepLinks);

std::string DeepLinks::EventOf(std::string_view link) {
    const std::string_view path = link.substr(0, link.find('?'));
    for (const auto& file : Resources::LoadAll<DeepLinks>()) {
        for (const DeepLink& known : file->links) {
            if (known.path == path) return known.event;
        }
    }
    return {};
}

void DeepLinks::Check(ContentReport& report) {
    const FlowGraph graph(FlowGraph::ContentFiles());
    for (const DeepLink& link : links) {
        report.Require(EventOf(link.path) == link.event,
                       Format("the link '{0}' leads to more than one event", link.path));
        report.Require(
            graph.HasEvent(link.event),
            Format("the link '{0}' raises '{1}', which no flow knows", link.path, link.event));
    }
}

bool NavigateTo(std::string_view link) {
    const std::string event = DeepLinks::EventOf(link);
    if (event.empty()) {
        Log::Warning("DeepLink", Format("No screen for the link '{0}'", std::string(link)));
        return false;
    }
    Raise(event);
    return true;
}

}  // namespace corvane::flow
