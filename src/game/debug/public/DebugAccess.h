#pragma once

namespace corvane::debug {

/// A release build (one made with NDEBUG, as CMAKE_BUILD_TYPE=Release makes it) never opens the
/// developer tools, whoever asks.
#ifdef NDEBUG
inline constexpr bool kIsReleaseBuild = true;
#else
inline constexpr bool kIsReleaseBuild = false;
#endif

/// Whether this device is one of the developers' own: its identifier is listed in
/// content/debug/DebugAccess.json, or the setting `Debug_Device` is on. Known from the first frame.
bool IsDevDevice();

/// Whether the developer tools may open, as of the gate's last look.
bool DebugEnabled();

/// The gate, looked at again. On any build but a release one it opens for a development device,
/// for a deployment environment that content/debug/DebugAccess.json does not block (it blocks
/// RELEASE, the game's own), and for a player whose id the remote value `DebugToolEnable` lists.
/// An empty list of blocked environments opens it for nobody.
bool ShouldEnableDebugMenu();

}  // namespace corvane::debug
