#pragma once

namespace corvane::level {

/// Fired inside the grant that settles a won story level, before its win screen: a feature that
/// adds something to the win (gems in a bank, an event's points) credits it here and saves it
/// with its own mark, so that a kill pays it with the level, exactly once. Screens that show it
/// later only show it.
struct LevelWonGrantSignal {};

}  // namespace corvane::level
