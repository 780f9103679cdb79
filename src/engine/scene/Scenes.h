#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Shared.h"

namespace corvane::engine {

/// A scene on its way. It can be awaited, and completes exactly once, on a later frame.
struct SceneLoad {
    bool IsDone() const { return isDone; }

    float progress = 0;           ///< rests at 0.9 while activation is held back
    bool allowActivation = true;  ///< false keeps the old scene until it is set again
    bool isDone = false;
    bool hasFailed = false;  ///< unknown or unreadable: the old scene is still there
    Event<> completed;
};

/// The scene tree. A scene is a file `Name.scene.xml`, whose root's children become its objects.
class Scenes {
public:
    static bool Exists(std::string_view name);
    /// Replaces the scene now. Throws `ContentError`, changing nothing, if it cannot be read.
    static void Load(std::string_view name);
    static Shared<SceneLoad> LoadAsync(std::string_view name);
    /// Whether a scene is on its way: what is shown now is leaving.
    static bool IsLoading();
    static const std::string& ActiveName();
    /// Raised with the old and the new name, once the new scene is awake.
    static Event<const std::string&, const std::string&>& Changed();

    /// The top-level objects, oldest first.
    static const std::vector<GameObject*>& Roots();
    /// Grows whenever something is activated, enabled, moved in the tree or destroyed.
    static std::uint64_t StructureVersion();

    static std::vector<EngineObject*> FindAll(TypeQuery query, bool includeInactive);
    static EngineObject* FindFirst(TypeQuery query, bool includeInactive);
};

template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    return RefTo<T>(Scenes::FindFirst(TypeQuery::For<T>(), includeInactive));
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    return RefsTo<T>(Scenes::FindAll(TypeQuery::For<T>(), includeInactive));
}

/// The first active object called "name", or at "name/inner".
Ref<GameObject> FindObject(std::string_view path);
std::vector<Ref<GameObject>> FindObjectsWithTag(std::string_view tag);

}  // namespace corvane::engine
