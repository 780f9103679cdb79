#pragma once

#include "game/core/states/StateEvent.h"

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::debug {

/// Pushes the panel over whatever shows. Raise it only through `OpenDebugPanel`.
inline const flow::Event kOpenDebugPanelEvent{"OpenDebugPanel"};
/// The panel's own state.
inline const flow::State kDebugPanelState{"DebugPanel"};

/// Opens the developer panel if the gate lets it, and says whether it did. The key F12 asks for
/// it in the window, and the driver's `debug` command presses that key.
bool OpenDebugPanel();

/// A page of the developer panel. A template named `X.in-debug.xml`, in any folder of content,
/// joins the panel as a tab when its root says `with="DebugPage"`, with the tab's `title` and its
/// `order` among the tabs (the panel's own pages stand at 10 to 50). The page is part of the
/// panel's screen, so a component on it hears its taps with `ui::HearTaps`.
///
///     <Column name="logsPage" with="DebugPage LogViewer" title="Logs" order="60"> ... </Column>

/// As a static in a feature's own file, a button on the panel's "Actions" tab, in a group of
/// buttons headed `section`. It runs on the panel's tap; one that changes stored progress that
/// the game reads only at launch says so with `needsRestart`, and the panel then quits the game.
///
///     const debug::DebugAction winLevel({.section = "Level", .label = "Win level",
///                                        .run = [] { ... }});
struct DebugAction {
    struct Steps {
        const char* section = "";
        const char* label = "";
        void (*run)() = nullptr;
        int order = 0;
        bool needsRestart = false;
    };

    explicit DebugAction(Steps steps, std::source_location where = std::source_location::current());
    DebugAction(const DebugAction&) = delete;
    ~DebugAction();

    /// In order of `order`, then of label.
    static std::vector<const DebugAction*> All();

    Steps steps;
};

/// What a developer typed into a cheat's box, read as the cheat asks.
struct CheatInput {
    enum class Kind { Unsigned, Integer, Decimal };

    std::int64_t whole = 0;  ///< Unsigned and Integer
    double decimal = 0;      ///< Decimal
};

/// As a static in a feature's own file, a box on the panel's "Cheats" tab. Its Apply button runs
/// every cheat whose box reads as its kind, in `order`; a box that is empty or does not read is
/// passed over, and keeps its text unless the cheat `clearsUnread`. A cheat that returns true asks
/// for the game to quit once all have run, so that every system reads the changed records at the
/// next launch.
///
///     const debug::DebugCheat raceFuel({.label = "Race fuel", .kind = Kind::Integer,
///                                       .order = 130, .run = [](const CheatInput& input) {...}});
struct DebugCheat {
    struct Steps {
        const char* label = "";
        CheatInput::Kind kind = CheatInput::Kind::Unsigned;
        int order = 0;
        bool (*run)(const CheatInput& input) = nullptr;
        bool keepsInput = false;    ///< the box still shows the value after it ran
        bool clearsUnread = false;  ///< Apply empties the box even when it does not read
        /// What the box shows each time the panel opens, as the time scale in force; Apply
        /// passes the cheat over while the box still shows it.
        std::string (*shows)() = nullptr;
    };

    explicit DebugCheat(Steps steps, std::source_location where = std::source_location::current());
    DebugCheat(const DebugCheat&) = delete;
    ~DebugCheat();

    /// What a box holds, read as `kind`: none when it is empty, of another kind or out of range.
    static std::optional<CheatInput> Read(std::string_view text, CheatInput::Kind kind);
    /// In order of `order`.
    static std::vector<const DebugCheat*> All();

    Steps steps;
};

}  // namespace corvane::debug
