#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "game/core/services/DependencyResolver.h"

namespace corvane::core {

/// A plain service that needs no registration: `Me()` makes it on first use.
template <class T>
class Singleton : public engine::Tracked {
public:
    static T& Me() {
        if (T* existing = DependencyResolver::Resolve<T>()) return *existing;
        DependencyResolver::Register<T>();
        return DependencyResolver::Require<T>();
    }
};

/// A manager that a scene or template holds once. Of two active copies the older one stays.
/// An override of `Awake` calls this one first.
template <class T>
class SceneSingleton : public engine::Component {
    FIELDS_WITH_BASE(engine::Component, persistentOnSceneChange)

public:
    /// Empty if no scene holds an active one.
    static engine::Ref<T> Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        return instance;
    }

protected:
    void Awake() override {
        if (instance && instance != this && instance->Object()->IsActive()) {
            return engine::Destroy(Object());
        }
        instance = static_cast<T*>(this);
        if (persistentOnSceneChange) engine::DontDestroyOnLoad(this);
    }
    /// True for a second copy, which is about to be destroyed and should set nothing up.
    bool IsDuplicate() const { return instance != this; }

    bool persistentOnSceneChange = false;

private:
    static inline engine::Ref<T> instance;
};

/// A scene singleton that outlives scene loads, and that `Me()` makes if there is none: from the
/// template `T::kTemplate` if it declares one, or else on an empty object.
template <class T>
class SingletonAuto : public SceneSingleton<T> {
public:
    SingletonAuto() { this->persistentOnSceneChange = true; }

    static engine::Ref<T> Me() {
        if (const engine::Ref<T> existing = SceneSingleton<T>::Instance()) return existing;
        if constexpr (requires { T::kTemplate; }) {
            return engine::Template<T>(T::kTemplate).Instantiate();
        } else {
            const auto object = engine::GameObject::Create(engine::ShortTypeName(typeid(T)));
            return object->template AddComponent<T>();
        }
    }
};

}  // namespace corvane::core
