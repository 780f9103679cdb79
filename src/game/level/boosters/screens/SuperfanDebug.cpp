// The developer panel's superfan: one that every level started without a chosen one brings.

#include <algorithm>

#include "game/core/debug/DebugPanel.h"
#include "game/level/boosters/screens/SuperfanPreboosterUI.h"

namespace corvane::level {
namespace {

// Only a superfan that exists can be brought; 0 brings none again.
bool ActivateSuperFan(const debug::CheatInput& input) {
    const auto type = static_cast<SuperfanType>(input.whole);
    const auto known = EnumValues<SuperfanType>();
    if (std::ranges::find(known, type) == known.end()) {
        return false;
    }
    SuperfanPreboosterUI::debugSuperfan = type;
    return false;
}

const debug::DebugCheat superfan({.label = "Superfan id",
                                  .kind = debug::CheatInput::Kind::Integer,
                                  .order = 150,
                                  .run = ActivateSuperFan,
                                  .keepsInput = true,
                                  .shows = [] {
                                      return std::to_string(
                                          static_cast<int>(SuperfanPreboosterUI::debugSuperfan));
                                  }});

}  // namespace
}  // namespace corvane::level
