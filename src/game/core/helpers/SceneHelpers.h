#pragma once

#include <vector>

#include "engine/scene/Transform.h"

namespace corvane::core {

inline constexpr int kAnyDepth = -1;

/// Puts `target` at the place and angle of `source` on screen, at its natural scale.
inline void ApplyTransform(engine::Transform& target, const engine::Transform& source) {
    target.SetWorldPosition(source.WorldPosition());
    target.SetScale(1);
    target.SetRotation(target.Rotation() + source.WorldRotation() - target.WorldRotation());
}

/// Each object's first `T`, depth first, down to `depth` levels below the container.
template <class T>
std::vector<engine::Ref<T>> GetAllChildrenOfType(engine::AnyObject container, int depth = kAnyDepth,
                                                 bool includeParent = false) {
    std::vector<engine::Ref<T>> found;
    if (const auto own = container.Get()->GetComponent<T>(); own && includeParent) {
        found.push_back(own);
    }
    if (depth == 0) return found;
    for (const engine::GameObject* child : container.Get()->RawChildren()) {
        for (const auto& inner : GetAllChildrenOfType<T>(child, depth - 1, true)) {
            found.push_back(inner);
        }
    }
    return found;
}

/// Destroys the objects of these components and empties the list.
template <class T>
void ClearItems(std::vector<engine::Ref<T>>& items) {
    for (const engine::Ref<T>& item : std::exchange(items, {})) {
        if (item) engine::Destroy(item->Object());
    }
}

}  // namespace corvane::core
