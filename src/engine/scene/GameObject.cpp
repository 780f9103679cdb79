/*
 * Builds, rearranges, searches and copies the scene tree. Changes to the structure go through
 * Lifecycle: an object or component is first linked in while asleep, and Sync follows, so that
 * waking happens in the finished place. Searches by type share one recursive walk whose callback
 * decides whether to stop or go on. Inside the tree plain pointers are used, while game code
 * mostly receives Refs.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/TemplateBuilder.h"
#include "engine/reflect/Serialize.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

REGISTER(GameObject);

namespace {

/// A cast across a class tree is slow, and its answer is the same for every pair of types.
bool IsOfType(Component& component, TypeQuery query) {
    struct Answer {
        const std::type_info* type;
        const std::type_info* wanted;
        bool holds;
    };
    // Each pair of types has one slot, and a colliding pair overwrites it: hashes 9 and 8200 both
    // land in slot 9. Hence both types are compared before an answer is used. The table is shared
    // without a lock, so searches must not run on several threads at once.
    static Answer answers[8191];
    const std::type_info* type = &typeid(component);
    const auto hash = std::uintptr_t(type) * 31 + std::uintptr_t(query.type);
    Answer& answer = answers[hash % std::size(answers)];
    if (answer.type != type || answer.wanted != query.type) {
        answer = {type, query.type, query.cast(&component) != nullptr};
    }
    return answer.holds;
}

/// Offers each match to `take` in tree order, until it answers true.
template <class Take>
bool Search(const GameObject& object, TypeQuery query, Reach reach, Take take) {
    // The object is not a component, so it is tested apart, and only a query for exactly
    // GameObject matches it; a query for EngineObject yields components.
    if (query.type == &typeid(GameObject) && take(const_cast<GameObject*>(&object))) return true;
    for (Component* component : object.RawComponents()) {
        if (IsOfType(*component, query) && take(component)) return true;
    }
    if (reach == Reach::Self) return false;
    if (reach == Reach::Parents) {
        return object.RawParent() && Search(*object.RawParent(), query, reach, take);
    }
    // An inactive child hides its whole subtree from ActiveChildren. The child's own flag is
    // tested, not its effective state, so a search that starts on an inactive object still finds
    // the children that are switched on.
    return std::ranges::any_of(object.RawChildren(), [&](const GameObject* child) {
        return (reach == Reach::AllChildren || child->IsActiveSelf()) &&
               Search(*child, query, reach, take);
    });
}

Asset* CloneAsset(Asset& original) {
    auto* copy = static_cast<Asset*>(original.GetType().create());
    const FieldList from = original.GetFields();
    const FieldList to = copy->GetFields();
    // Both lists come from the same type description, so index i means the same field in each.
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i].codec->copy(to[i].address, from[i].address);
    Resources::Keep(original.Path(), copy);
    return copy;
}

}  // namespace

AnyObject::AnyObject(const Component* component)
    : object(component ? component->Object().Get() : nullptr) {}

Ref<GameObject> GameObject::Create(std::string name, AnyObject parent) {
    GameObject* object = Lifecycle::CreateAsleep(std::move(name), nullptr);
    Lifecycle::Link(*object, parent.Get());
    Lifecycle::Sync(*object);
    return object;
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

void GameObject::SetActive(bool active) {
    if (std::exchange(isActiveSelf, active) != active) Lifecycle::Sync(*this);
}

Ref<Transform> GameObject::GetTransform() const { return transform; }

void GameObject::SetParent(AnyObject newParent, bool keepWorldPose) {
    GameObject* target = newParent.Get();
    // A null parent alone does not show that the object is already a scene root, so without that
    // flag it is linked anew.
    if (!IsAlive() || (target == parent && (parent || isSceneRoot))) return;
    // IsInside is true for the object itself, so this also rejects making it its own parent,
    // before anything has changed.
    if (target && target->IsInside(this)) {
        throw std::logic_error("Cannot put " + Path() + " inside itself");
    }
    // World values depend on the parent, so they are read before Link replaces it.
    const Vec2 position = transform->WorldPosition();
    const Vec2 scale = transform->WorldScale();
    const Vec2 size = transform->Size();
    const float rotation = transform->WorldRotation();
    Lifecycle::Link(*this, target);
    if (keepWorldPose) {
        const Vec2 outerScale = target ? target->transform->WorldScale() : Vec2(1, 1);
        // World scale 2 under a parent scaled 4 gives local scale 0.5. If the parent's scale is 0
        // on either axis, there is no such quotient and the local scale stays.
        if (outerScale.x != 0 && outerScale.y != 0) transform->SetScale(scale / outerScale);
        transform->SetRotation(rotation - (target ? target->transform->WorldRotation() : 0));
        transform->SetSize(size);
        transform->SetWorldPosition(position);
    }
    Lifecycle::Sync(*this);
}

bool GameObject::IsInside(AnyObject ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsInside(ancestor));
}

std::vector<Ref<GameObject>> GameObject::Children() const {
    return {children.begin(), children.end()};
}

Ref<GameObject> GameObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // The queue makes the search breadth-first, so nearer names win. For "shop/icon" it looks for
    // "shop", then searches all levels below it for "icon"; if that fails, it goes on to the next
    // "shop". The loop uses an index because the inserts can move the queue's storage.
    std::vector<GameObject*> queue = children;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        GameObject* object = queue[i];
        if (object->name == path.substr(0, slash)) {
            if (slash == std::string_view::npos) return object;
            if (const auto inner = object->Find(path.substr(slash + 1))) return inner;
        }
        queue.insert(queue.end(), object->children.begin(), object->children.end());
    }
    return {};
}

void GameObject::DestroyChildren() {
    // Walks a copy, since each destruction changes the list of children; a child that died
    // meanwhile leaves an empty reference, which is ignored.
    for (const Ref<GameObject>& child : Children()) DestroyImmediate(child);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = Lifecycle::Siblings(*this);
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Lifecycle::Siblings(*this);
    // The object is taken out before the clamp, so the index refers to the final order: in A, B,
    // C, moving A to 2 leaves B, C and then gives B, C, A.
    if (std::erase(siblings, this) == 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Lifecycle::TouchStructure();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

EngineObject* GameObject::FindFirst(TypeQuery query, Reach reach) const {
    EngineObject* first = nullptr;
    // A match is never null, so this answers true at once and ends the walk; FindAll answers false
    // to visit everything.
    Search(*this, query, reach, [&](EngineObject* found) { return (first = found) != nullptr; });
    return first;
}

std::vector<EngineObject*> GameObject::FindAll(TypeQuery query, Reach reach) const {
    std::vector<EngineObject*> all;
    Search(*this, query, reach, [&](EngineObject* found) {
        all.push_back(found);
        return false;
    });
    return all;
}

void GameObject::Attach(Component* component) {
    Lifecycle::AddAsleep(*this, component);
    // Binding must precede Sync, which may wake the component, so that Awake finds its references
    // set.
    BindDefaults(*component);
    Lifecycle::Sync(*component);
}

void GameObject::Dismantle() { Lifecycle::Dismantle(*this); }

void DontDestroyOnLoad(AnyObject object) {
    if (object.Get()) Lifecycle::Keep(*object.Get());
}

EngineObject* detail::Clone(EngineObject& original, GameObject* parent) {
    if (auto* asset = dynamic_cast<Asset*>(&original)) return CloneAsset(*asset);
    const auto* component = dynamic_cast<Component*>(&original);
    EngineObject* result = &original;
    const GameObject& tree =
        component ? component->RawObject() : static_cast<GameObject&>(original);
    const CostScope cost([&] { return "copy " + tree.Name(); });
    // The result goes in as the original and comes back as its counterpart in the copy: cloning a
    // component copies its whole object but returns the matching component.
    GameObject* copy = Lifecycle::CloneAsleep(tree, result);
    Lifecycle::Link(*copy, parent);
    Lifecycle::Sync(*copy);
    return result;
}

}  // namespace corvane::engine
