/*
 * Removes the callback before adding it, so registering twice does not double it.
 */
#include "game/core/signals/Channel.h"

#include <algorithm>

namespace corvane::core {

void Receivers::Register(const engine::AnyCallback& receiver) {
    RemoveHandler(receiver);
    AddHandler(receiver);
}

}  // namespace corvane::core
