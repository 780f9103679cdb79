#pragma once

#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Ref.h"

namespace corvane::engine {

class ContentReport;

/// Base of what the engine owns: scene objects, components and assets.
class EngineObject : public Tracked {
public:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const TypeInfo& GetType() const { return DescribeType(); }
    FieldList GetFields();

    /// The content check calls this on everything authored, without waking it.
    virtual void Check(ContentReport&) {}

private:
    friend class Lifecycle;
    FIELDS()

    virtual const TypeInfo& DescribeType() const = 0;
    /// Runs the farewell hooks, kills the handles and leaves the memory for later.
    virtual void Dismantle() = 0;

    bool isDying = false;
};

/// Destroys an object, component or asset at the end of this frame, or after a delay in scaled
/// seconds. An empty reference is ignored.
void Destroy(Ref<EngineObject> target, float delay = 0);
/// Destroys it now. Its memory stays valid until the frame is over.
void DestroyImmediate(Ref<EngineObject> target);

/// Lets code that is not a template search by type.
struct TypeQuery {
    void* (*cast)(EngineObject*);
    const std::type_info* type;

    template <class T>
    static TypeQuery For() {
        return {[](EngineObject* object) -> void* { return dynamic_cast<T*>(object); }, &typeid(T)};
    }
};

/// The typed handle to what a `TypeQuery` for the same type found.
template <class T>
Ref<T> RefTo(EngineObject* found) {
    if (!found) return {};
    if constexpr (requires { static_cast<T*>(found); }) {
        return {static_cast<T*>(found), found->GetIdentity()};
    } else {
        return {dynamic_cast<T*>(found), found->GetIdentity()};
    }
}

template <class T>
std::vector<Ref<T>> RefsTo(const std::vector<EngineObject*>& found) {
    std::vector<Ref<T>> refs;
    for (EngineObject* object : found) refs.push_back(RefTo<T>(object));
    return refs;
}

}  // namespace corvane::engine
