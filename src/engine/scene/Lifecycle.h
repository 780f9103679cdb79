#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace corvane::engine {

/// The engine's own access to objects: building, waking, updating and freeing them.
class Lifecycle {
public:
    /// An object outside the scene, which sleeps until it or its ancestor is placed.
    static GameObject* CreateAsleep(std::string name, GameObject* parent);
    static void AddAsleep(GameObject& object, Component* component);
    static GameObject* CloneAsleep(const GameObject& original, EngineObject*& follow);

    /// Puts an object under a parent, or at the top of the scene, without waking it.
    static void Link(GameObject& object, GameObject* parent);
    static std::vector<GameObject*>& Siblings(const GameObject& object);
    /// Brings the hooks of an object and its descendants in line with their active state.
    static void Sync(GameObject& object);
    static void Sync(Component& component);

    static void Keep(GameObject& object);
    static void DestroyScene();
    static void DestroyNow(EngineObject& target);
    static void DestroyLater(EngineObject& target, float delay);
    static void Dismantle(GameObject& object);
    static void Dismantle(Component& component);
    /// Kills the handles; the memory goes after the frame.
    static void Bury(EngineObject& target);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunDestructions();
    static void FreeBuried();
    static void TellPause(bool isPaused);
    static void TellFocus(bool hasFocus);
    static void TellQuit();

    static void TouchStructure();

private:
    static void Mark(GameObject& object, bool isParentActive, std::vector<Ref<Component>>& changed);
    static void Wake(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void CleanUp(Component& component);
    template <class Hook>
    static void TellEach(Hook hook);
};

}  // namespace corvane::engine
