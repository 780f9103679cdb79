// The testers' tools on the developer panel: the log viewer and the API test screen open over
// the panel, and the flow overlay switches on and off over the game. The log console switches
// from the log viewer.

#include "game/core/debug/DebugPanel.h"
#include "game/core/states/StateEvent.h"
#include "game/debug/overlay/StateOverlay.h"

namespace corvane::debug {

const flow::Event kOpenLogsEvent{"OpenDebugLogs"};
const flow::Event kOpenApiTestEvent{"OpenDebugApiTest"};
namespace {

constexpr char kSection[] = "Logs and flow";
/// The panel these are tapped on, which they open over.

const DebugAction openLogs({.section = kSection,
                            .label = "Log viewer",
                            .run = [] { flow::Raise(kDebugPanelState, kOpenLogsEvent); },
                            .order = 600});
const DebugAction openApiTest({.section = kSection,
                               .label = "API test",
                               .run = [] { flow::Raise(kDebugPanelState, kOpenApiTestEvent); },
                               .order = 610});
const DebugAction stateOverlay(
    {.section = kSection, .label = "Flow overlay", .run = ToggleStateOverlay, .order = 620});

}  // namespace
}  // namespace corvane::debug
