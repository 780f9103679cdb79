#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EngineObject.h"

namespace corvane::engine {

class Component;
class GameObject;
class Transform;

/// A parameter that takes an object or any component on it. Empty means "none" or "the scene".
class AnyObject {
public:
    AnyObject() = default;
    AnyObject(std::nullptr_t) {}
    AnyObject(const GameObject* object) : object(const_cast<GameObject*>(object)) {}
    AnyObject(const Component* component);
    template <class T>
    AnyObject(const Ref<T>& ref) : AnyObject(ref.Get()) {}

    GameObject* Get() const { return object; }

private:
    GameObject* object = nullptr;
};

/// Where a search for components looks, beyond the object itself.
enum class Reach { Self, ActiveChildren, AllChildren, Parents };

/// A named node of the scene tree that holds components.
class GameObject final : public EngineObject {
    COMPONENT(GameObject, EngineObject)

public:
    /// Makes an empty, active object.
    static Ref<GameObject> Create(std::string name, AnyObject parent = {});

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// The names from the root down, joined by '/'.
    std::string Path() const;

    void SetActive(bool active);
    bool IsActiveSelf() const { return isActiveSelf; }
    /// True if this and everything above it is active.
    bool IsActive() const { return isActive; }

    Ref<Transform> GetTransform() const;
    Ref<GameObject> Parent() const { return parent; }
    /// Keeps the local position, or with `keepWorldPose` the place, size and angle on screen.
    void SetParent(AnyObject newParent, bool keepWorldPose = false);
    /// True also for the object itself.
    bool IsInside(AnyObject ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<GameObject> Child(int index) const { return children.at(index); }
    /// A copy, safe to walk while the children change.
    std::vector<Ref<GameObject>> Children() const;
    /// The nearest descendant called "name", or the one at "name/inner"; inactive ones too.
    Ref<GameObject> Find(std::string_view path) const;
    /// Destroys the children at once.
    void DestroyChildren();

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Adds a component, binds the references that bind by themselves, and wakes it.
    template <class T>
    Ref<T> AddComponent() {
        T* component = new T;
        const Ref<T> ref = component;
        Attach(component);
        return ref;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// `T` may be a component type or an interface. These answer empty when nothing is found.
    template <class T>
    Ref<T> GetComponent(Reach reach = Reach::Self) const {
        return RefTo<T>(FindFirst(TypeQuery::For<T>(), reach));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents(Reach reach = Reach::Self) const {
        return RefsTo<T>(FindAll(TypeQuery::For<T>(), reach));
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return GetComponent<T>(includeInactive ? Reach::AllChildren : Reach::ActiveChildren);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return GetComponents<T>(includeInactive ? Reach::AllChildren : Reach::ActiveChildren);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return GetComponent<T>(Reach::Parents);
    }
    EngineObject* FindFirst(TypeQuery query, Reach reach) const;
    std::vector<EngineObject*> FindAll(TypeQuery query, Reach reach) const;

    // For engine systems that walk the tree every frame and call no game code on the way.
    GameObject* RawParent() const { return parent; }
    Transform& RawTransform() const { return *transform; }
    const std::vector<GameObject*>& RawChildren() const { return children; }
    const std::vector<Component*>& RawComponents() const { return components; }

private:
    friend class Lifecycle;

    GameObject() = default;
    void Attach(Component* component);
    void Dismantle() override;

    std::string name;
    std::string tag;
    GameObject* parent = nullptr;
    Transform* transform = nullptr;
    std::vector<GameObject*> children;
    std::vector<Component*> components;
    bool isActiveSelf = true;
    bool isActive = false;
    bool isSceneRoot = false;
    bool survivesSceneLoads = false;
};

/// Moves an object to the top of the tree and keeps it when another scene is loaded.
void DontDestroyOnLoad(AnyObject object);

namespace detail {
EngineObject* Clone(EngineObject& original, GameObject* parent);
}

/// Copies an object with its children (given a component: that component's object) or an asset.
/// References within the copy point into the copy. It is awake when this returns, if active.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, AnyObject parent = {}) {
    return RefTo<T>(detail::Clone(dynamic_cast<EngineObject&>(*original), parent.Get()));
}

}  // namespace corvane::engine
