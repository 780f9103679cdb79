/*
 * Switches whole lists of objects on or off in one call.
 */
#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

using ObjectList = std::vector<Ref<GameObject>>;

// Entries must not be null, and an empty list does nothing.
inline void SetAllActive(const ObjectList& objects, bool isActive) {
    for (const auto& object : objects) object->SetActive(isActive);
}

// Hiding comes last, so an object in both lists ends up hidden.
inline void ShowAndHide(const ObjectList& toShow, const ObjectList& toHide) {
    SetAllActive(toShow, true);
    SetAllActive(toHide, false);
}

}  // namespace corvane::kitchen
