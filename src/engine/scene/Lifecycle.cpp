/*
 * Builds, wakes, updates and destroys the objects of the scene tree, working through the lists in
 * one shared World. New objects stay asleep until Link places them and Sync compares each
 * component's wanted state with its present one, running Awake, OnEnable or OnDisable as needed.
 * Enabled components join the update lists and get Start ahead of the next update pass.
 * Destruction takes two steps: Bury ends the lifetime, so that a Ref to the object tests false,
 * and FreeBuried later deletes the memory. Hooks can change these lists, so loops that call them
 * hold Ref copies or go by index.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/reflect/Serialize.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Heap.h"

namespace corvane::engine {

namespace {

struct Doomed {
    Ref<EngineObject> target;
    double time;
};

/// The running components whose class fills in one per-frame hook, in order of enabling. Most
/// classes leave both hooks empty, and a frame calls only those that do something.
struct HookList {
    std::vector<Component*> members;  ///< null where one has left
    bool hasGaps = false;
};

// Marks a component that is in no list. Leave does nothing for it, so Disable need not know which
// lists were joined.
constexpr std::size_t kNoSlot = SIZE_MAX;

struct World {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> outsiders;  ///< top-level objects that are not in the scene
    HookList updating;
    HookList lateUpdating;
    // Can name a component twice if it was switched off and on before its Start; hasStarted stops
    // the second run.
    std::vector<Ref<Component>> unstarted;
    std::vector<Doomed> doomed;
    // Dead but not yet deleted. These pointers own the memory.
    std::vector<EngineObject*> buried;
    std::uint64_t structureVersion = 0;
    bool hasSceneEnded = false;
};

// Never destroyed: at exit no hook may run against services that are already gone.
World& TheWorld() {
    static World& world = *new World;
    return world;
}

// A hook that throws is reported under its class's name and the exception ends here, so one
// component cannot break off a pass or leave a Sync half done.
template <class Hook>
void Call(Component& component, Hook hook) {
    const CostScope cost(component.GetType().name);
    try {
        hook();
    } catch (...) {
        ReportException(component.GetType().name, std::current_exception());
    }
}

void Join(HookList& list, Component& component, std::size_t& slot) {
    slot = list.members.size();
    list.members.push_back(&component);
}

// Only empties the entry, because a pass may be walking the list: erasing would shift the later
// members and make it skip one.
void Leave(HookList& list, std::size_t& slot) {
    if (slot == kNoSlot) return;
    list.members[std::exchange(slot, kNoSlot)] = nullptr;
    list.hasGaps = true;
}

// Closes up the list and renumbers the slots: [A, null, C] becomes [A, C], and C's slot goes from
// 2 to 1. This must stay outside the pass itself, whose loop counts on fixed positions.
void CloseGaps(HookList& list, std::size_t Component::*slot) {
    if (!std::exchange(list.hasGaps, false)) return;
    std::erase(list.members, nullptr);
    for (std::size_t i = 0; i < list.members.size(); ++i) list.members[i]->*slot = i;
}

void RunEach(HookList& list, std::size_t Component::*slot, void (Component::*hook)()) {
    // A component enabled since the last pass gets Start before its first Update or LateUpdate,
    // and one that a Start enables still joins this pass.
    Lifecycle::RunStarts();
    CloseGaps(list, slot);
    // What is enabled during the pass waits for the next one.
    for (std::size_t i = 0, count = list.members.size(); i < count; ++i) {
        // A hook that enables something can reallocate the vector, hence the index. A null is a
        // component that left during this pass.
        if (Component* component = list.members[i]) Call(*component, [&] { (component->*hook)(); });
    }
}

/// The objects and components in a tree: what a copy of it adds to its tables.
std::size_t PartsOf(const GameObject& object) {
    std::size_t count = 1 + object.RawComponents().size();
    for (const GameObject* child : object.RawChildren()) count += PartsOf(*child);
    return count;
}

}  // namespace

const std::vector<GameObject*>& Scenes::Roots() { return TheWorld().roots; }
std::uint64_t Scenes::StructureVersion() { return TheWorld().structureVersion; }
void Lifecycle::TouchStructure() { ++TheWorld().structureVersion; }

GameObject* Lifecycle::CreateAsleep(std::string name, GameObject* parent) {
    auto* object = new GameObject;
    object->name = std::move(name);
    object->parent = parent;
    Siblings(*object).push_back(object);
    object->transform = new Transform;
    AddAsleep(*object, object->transform);
    return object;
}

// Runs no hook. Awake comes with a later Sync, once the object is active.
void Lifecycle::AddAsleep(GameObject& object, Component* component) {
    component->object = &object;
    component->rawObject = &object;
    object.components.push_back(component);
}

// Works in two passes: the whole tree is copied first, then RemapFields gets the finished map, so
// a field may refer to a part that is copied later than itself. On entry follow is a part of the
// original, on return its copy; at throws if it lies outside the tree.
GameObject* Lifecycle::CloneAsleep(const GameObject& original, EngineObject*& follow) {
    const std::size_t parts = PartsOf(original);
    CloneMap clones(parts);
    std::vector<FieldList> copied;
    copied.reserve(parts);
    const auto copyComponent = [&](Component& source, GameObject& target) {
        Component* copy = target.transform;
        // CreateAsleep has already made the copy's Transform, so that one is filled in and no
        // second one added.
        if (&source != source.rawObject->transform) {
            const TypeInfo& type = source.GetType();
            // A class without a description of its own reports its base's, and create would then
            // build only the base.
            if (type.type != typeid(source) || !type.create) {
                throw std::logic_error(ShortTypeName(typeid(source)) +
                                       " cannot be copied: give it COMPONENT and REGISTER");
            }
            copy = static_cast<Component*>(type.create());
            AddAsleep(target, copy);
        }
        clones[source.GetIdentity().Key()] = copy;
        const FieldList from = source.GetFields();
        const FieldList& to = copied.emplace_back(copy->GetFields());
        // Both lists come from the same type, so field i is the same field on both sides.
        for (std::size_t i = 0; i < from.size(); ++i) {
            from[i].codec->copy(to[i].address, from[i].address);
        }
    };
    const auto copyObject = [&](const auto& self, const GameObject& source,
                                GameObject* parent) -> GameObject* {
        GameObject* copy = CreateAsleep(source.name, parent);
        copy->tag = source.tag;
        copy->isActiveSelf = source.isActiveSelf;
        clones[source.GetIdentity().Key()] = copy;
        for (Component* component : source.components) copyComponent(*component, *copy);
        for (GameObject* child : source.children) self(self, *child, copy);
        return copy;
    };
    GameObject* root = copyObject(copyObject, original, nullptr);
    for (const FieldList& fields : copied) RemapFields(fields, clones);
    follow = clones.at(follow->GetIdentity().Key());
    return root;
}

std::vector<GameObject*>& Lifecycle::Siblings(const GameObject& object) {
    if (object.parent) return object.parent->children;
    return object.isSceneRoot ? TheWorld().roots : TheWorld().outsiders;
}

void Lifecycle::Link(GameObject& object, GameObject* parent) {
    // The object must leave its old list while parent and isSceneRoot still say which one that is.
    std::erase(Siblings(object), &object);
    object.parent = parent;
    object.isSceneRoot = parent == nullptr;
    Siblings(object).push_back(&object);
    // The cached size and world matrix were worked out from the old parent.
    object.transform->Invalidate();
    TouchStructure();
}

// Collects the components whose object changes state, parents before children. It stops at an
// unchanged object, because a child depends only on its own switch and its parent's state:
// switching off a root skips a child that was already off, with all below it.
void Lifecycle::Mark(GameObject& object, bool isParentActive,
                     std::vector<Ref<Component>>& changed) {
    const bool isActive = isParentActive && object.isActiveSelf && !object.isDying;
    if (isActive == object.isActive) return;
    object.isActive = isActive;
    changed.insert(changed.end(), object.components.begin(), object.components.end());
    for (GameObject* child : object.children) Mark(*child, isActive, changed);
}

void Lifecycle::Sync(GameObject& object) {
    std::vector<Ref<Component>> changed;
    // A top-level object outside the scene counts as having an inactive parent, which keeps it
    // asleep.
    Mark(object, object.parent ? object.parent->isActive : object.isSceneRoot, changed);
    if (changed.empty()) return;
    TouchStructure();
    // A hook may switch or destroy anything, so each step looks at the state afresh.
    for (const Ref<Component>& component : changed) {
        if (component) Wake(*component);
    }
    // A separate loop, so that the Awakes of the whole subtree come before its first OnEnable.
    for (const Ref<Component>& component : changed) {
        if (component) Sync(*component);
    }
}

void Lifecycle::Sync(Component& component) {
    Wake(component);
    // Awake may have destroyed the component.
    if (!component.IsAlive()) return;
    const bool shouldRun = component.rawObject->isActive && component.enabled && !component.isDying;
    if (shouldRun && !component.isRunning) Enable(component);
    if (!shouldRun && component.isRunning) Disable(component);
    // Disabling just the component leaves its routines running; an inactive object ends them.
    if (!component.rawObject->isActive) component.StopAllRoutines();
}

void Lifecycle::Wake(Component& component) {
    if (component.isAwake || !component.rawObject->isActive || component.isDying) return;
    // Set before the call, so that a Sync from within Awake does not run it twice.
    component.isAwake = true;
    Call(component, [&] { component.Awake(); });
}

void Lifecycle::Enable(Component& component) {
    component.isRunning = true;
    if (&component == component.rawObject->transform) return;
    World& world = TheWorld();
    // A class without COMPONENT of its own shows its base's description, which may lack its hooks.
    const TypeInfo& type = component.GetType();
    const bool isOwnType = type.type == typeid(component);
    if (type.hasUpdate || !isOwnType) Join(world.updating, component, component.updateSlot);
    if (type.hasLateUpdate || !isOwnType) {
        Join(world.lateUpdating, component, component.lateUpdateSlot);
    }
    if (!component.hasStarted) world.unstarted.push_back(&component);
    TouchStructure();
    // Comes last because OnEnable may disable the component again, and Disable must then find it
    // in the lists.
    Call(component, [&] { component.OnEnable(); });
}

void Lifecycle::Disable(Component& component) {
    component.isRunning = false;
    if (&component == component.rawObject->transform) return;
    Leave(TheWorld().updating, component.updateSlot);
    Leave(TheWorld().lateUpdating, component.lateUpdateSlot);
    TouchStructure();
    Call(component, [&] { component.OnDisable(); });
    // If OnDisable switched the component back on, the clean-ups wait for the next time it stops.
    if (!component.isRunning) CleanUp(component);
}

void Lifecycle::CleanUp(Component& component) {
    // The list is taken out first, so each entry runs once and a clean-up can register new ones
    // without disturbing the loop.
    for (const Action<>& cleanUp : std::exchange(component.cleanUps, {})) Call(component, cleanUp);
}

void Lifecycle::Keep(GameObject& object) {
    // DestroyScene looks at the flag on top-level objects only, so a nested object has to move up.
    if (object.parent) object.SetParent(nullptr, true);
    object.survivesSceneLoads = true;
}

void Lifecycle::DestroyScene() {
    TheWorld().hasSceneEnded = true;
    // A copy, since destroying a root removes it from the list. Each is checked again because an
    // earlier root's hooks may have destroyed it, moved it or called Keep on it.
    const std::vector<Ref<GameObject>> roots(TheWorld().roots.begin(), TheWorld().roots.end());
    for (const Ref<GameObject>& root : roots) {
        if (root && root->isSceneRoot && !root->survivesSceneLoads) DestroyNow(*root);
    }
}

void Lifecycle::DestroyNow(EngineObject& target) {
    // The flag turns a repeated call into nothing, even one from the target's own hooks.
    if (!std::exchange(target.isDying, true)) target.Dismantle();
}

void Lifecycle::DestroyLater(EngineObject& target, float delay) {
    // With a delay of 2 at time 10, the target goes in the first RunDestructions at time 12 or
    // later.
    TheWorld().doomed.push_back({&target, Clock::Time() + delay});
}

void Lifecycle::Dismantle(GameObject& object) {
    // DestroyNow has set isDying, so Mark finds the object inactive and the running components
    // below it get OnDisable before any OnDestroy here.
    Sync(object);
    // The whole subtree takes its leave while all of it can still be reached.
    const auto all =
        RefsTo<Component>(object.FindAll(TypeQuery::For<Component>(), Reach::AllChildren));
    for (const Ref<Component>& ref : all) {
        Component* component = ref.Get();
        // Skips what a hook has destroyed meanwhile, or is in the middle of destroying.
        if (!component || std::exchange(component->isDying, true)) continue;
        if (component->isRunning) Disable(*component);
        if (component->isAwake) Call(*component, [&] { component->OnDestroy(); });
        CleanUp(*component);
    }
    if (!object.IsAlive()) return;  // a hook destroyed an ancestor
    std::erase(Siblings(object), &object);
    object.parent = nullptr;
    const auto bury = [](const auto& self, GameObject& dead) -> void {
        // Emptying each list before walking it leaves the dead object without pointers to its
        // former parts.
        for (GameObject* child : std::exchange(dead.children, {})) self(self, *child);
        for (Component* component : std::exchange(dead.components, {})) Bury(*component);
        dead.parent = nullptr;
        Bury(dead);
    };
    bury(bury, object);
    TouchStructure();
}

void Lifecycle::Dismantle(Component& component) {
    // An object cannot be without its Transform, so destroying that destroys the object.
    if (&component == component.rawObject->transform) return DestroyNow(*component.rawObject);
    if (component.isRunning) Disable(component);
    if (component.isAwake) Call(component, [&] { component.OnDestroy(); });
    CleanUp(component);
    std::erase(component.rawObject->components, &component);
    Bury(component);
    TouchStructure();
}

void Lifecycle::Bury(EngineObject& target) {
    // A second entry in buried would delete the object twice.
    if (!target.IsAlive()) return;
    target.isDying = true;
    target.EndLifetime();
    TheWorld().buried.push_back(&target);
}

void Lifecycle::RunStarts() {
    auto& unstarted = TheWorld().unstarted;
    // Start may enable further components. They are appended and started in this same call.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        // A component that is switched off now loses its entry, but Enable queues it again because
        // hasStarted is still false.
        if (!component || !component->isRunning || component->hasStarted) continue;
        component->hasStarted = true;
        Call(*component, [&] { component->Start(); });
    }
    unstarted.clear();
}

void Lifecycle::RunUpdates() {
    RunEach(TheWorld().updating, &Component::updateSlot, &Component::Update);
}

void Lifecycle::RunLateUpdates() {
    RunEach(TheWorld().lateUpdating, &Component::lateUpdateSlot, &Component::LateUpdate);
}

void Lifecycle::RunDestructions() {
    auto& doomed = TheWorld().doomed;
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // The entry is emptied before the hooks run, and the index stays good if they add to the
        // list.
        if (doomed[i].time <= Clock::Time()) DestroyImmediate(std::exchange(doomed[i].target, {}));
    }
    // Also drops entries whose target was destroyed some other way before its time.
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.target; });
}

// Must not run while a hook is on the stack, since its component may be among the buried.
void Lifecycle::FreeBuried() {
    auto& buried = TheWorld().buried;
    for (std::size_t i = 0; i < buried.size(); ++i) delete buried[i];
    buried.clear();
    // Waits until the old scene's objects have been deleted, as their memory is not free before.
    if (std::exchange(TheWorld().hasSceneEnded, false)) Heap::GiveBackFreePages();
}

template <class Hook>
void Lifecycle::TellEach(Hook hook) {
    // The Refs are gathered beforehand, so a hook may destroy components that are still to be
    // told.
    for (const Ref<Component>& ref : FindObjectsOfType<Component>()) {
        Component* component = ref.Get();
        if (component && component->isAwake) Call(*component, [&] { hook(*component); });
    }
}

void Lifecycle::TellPause(bool isPaused) {
    TellEach([=](Component& component) { component.OnApplicationPause(isPaused); });
}

void Lifecycle::TellFocus(bool hasFocus) {
    TellEach([=](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Lifecycle::TellQuit() {
    TellEach([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace corvane::engine
