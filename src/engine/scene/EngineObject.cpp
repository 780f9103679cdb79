/*
 * Lists an object's fields through its runtime type and passes requests for destruction to the
 * lifecycle, ignoring empty references.
 */
#include "engine/scene/EngineObject.h"

#include "engine/scene/Lifecycle.h"

namespace corvane::engine {

FieldList EngineObject::GetFields() {
    FieldList fields;
    GetType().listFields(*this, fields);
    return fields;
}

void Destroy(Ref<EngineObject> target, float delay) {
    if (target) Lifecycle::DestroyLater(*target, delay);
}

void DestroyImmediate(Ref<EngineObject> target) {
    if (target) Lifecycle::DestroyNow(*target);
}

}  // namespace corvane::engine
