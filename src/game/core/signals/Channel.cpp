#include "game/core/signals/Channel.h"

#include <algorithm>

namespace corvane::core {

void Receivers::Register(const engine::AnyCallback& receiver) {
    RemoveHandler(receiver);
    AddHandler(receiver);
}

int Receivers::Count() const {
    if (!handlers) return 0;
    return static_cast<int>(std::ranges::count_if(*handlers, [](auto& it) { return bool(it); }));
}

}  // namespace corvane::core
