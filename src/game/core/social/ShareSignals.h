#pragma once

namespace corvane::social {

/// A share of the game's picture has come back from the share sheet.
struct ShareCompletedSignal {};

}  // namespace corvane::social
