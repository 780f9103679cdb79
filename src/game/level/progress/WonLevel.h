#pragma once

namespace corvane::level {

/// A won story level is settled in two grants. The first, at the verdict, pays all that the win
/// brings and marks the level here; the second, on the win screen, moves the player past it and
/// gives its life back, and clears the mark. A launch that finds the mark makes the second.
void MarkWonLevel();
/// Moves the player past the marked level with its life back; nothing unless the player still
/// stands at that level, and a mark at a level that they have left since is dropped. A launch
/// does it before any season, event or day is settled.
void PassWonLevel();

}  // namespace corvane::level
