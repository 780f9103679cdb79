#pragma once

#include <cstdint>

#include "engine/routines/Routine.h"
#include "engine/scene/Callback.h"
#include "engine/scene/GameObject.h"
#include "engine/signals/SignalManager.h"

namespace corvane::engine {

/// Behaviour or looks attached to a scene object. Every hook is an exception boundary.
class Component : public EngineObject {
    COMPONENT(Component, EngineObject, enabled)

public:
    Ref<GameObject> Object() const { return object; }
    Ref<Transform> GetTransform() const { return object->GetTransform(); }
    const std::string& Name() const { return object->Name(); }
    /// Shows or hides the whole object.
    void SetActive(bool active) { object->SetActive(active); }

    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return isRunning; }

    template <class T>
    Ref<T> GetComponent() const {
        return object->GetComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return object->GetComponents<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return object->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return object->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return object->GetComponentInParent<T>();
    }

    /// Runs a routine at once, up to its first wait. It stops when the object is deactivated or
    /// the component destroyed; on an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    /// Calls `action` after scaled, real or unscaled seconds; stops like a routine.
    RoutineHandle After(float seconds, Action<> action);
    RoutineHandle AfterRealSeconds(float seconds, Action<> action);
    RoutineHandle AfterUnscaledSeconds(float seconds, Action<> action);

    /// Runs `cleanUp` once, right after the next `OnDisable` (or else on destruction).
    void UntilDisabled(Action<> cleanUp);

    /// Listens on the bus until this component is disabled: `Subscribe(&Shop::OnBought)`. Name the
    /// signal for a lambda or a method without a parameter: `Subscribe<Bought>(&Shop::Refresh)`.
    template <class Signal = void, class Handler>
    void Subscribe(Handler handler) {
        using M = typename detail::SignalOf<Signal, Handler>::Type;
        static_assert(!std::is_base_of_v<Tracked, M>, "Write Subscribe(Channel::Get(), handler)");
        SubscribeUntilDisabled(typeid(M), Action<M&>(OwnerFor(handler), handler));
    }
    /// Listens on a channel until this component is disabled. An empty reference is ignored.
    template <class Channel, class Handler>
    void Subscribe(const Ref<Channel>& channel, Handler handler) {
        if (!channel) return;
        const typename Channel::Receiver receiver(OwnerFor(handler), handler);
        channel->Register(receiver);
        UntilDisabled([channel, receiver] {
            if (channel) channel->Deregister(receiver);
        });
    }
    /// Ends a subscription on the bus early.
    template <class Signal = void, class Method>
    void Unsubscribe(Method method) {
        SignalManager::Unsubscribe<Signal>(OwnerFor(method), method);
    }

    /// For engine systems; valid while the component is alive.
    GameObject& RawObject() const { return *rawObject; }

protected:
    /// Once, when the object is first active. Authored fields are set, and all that is
    /// activated together wakes before any of it is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Lifecycle;

    template <class C, class M>
    C* OwnerFor(M C::*) {
        return static_cast<C*>(this);
    }
    template <class F>
    Component* OwnerFor(const F&) {
        return this;
    }
    void SubscribeUntilDisabled(const std::type_info& signal, const AnyCallback& handler);
    void Dismantle() override;

    Ref<GameObject> object;
    GameObject* rawObject = nullptr;
    std::vector<Action<>> cleanUps;
    std::size_t updateSlot = SIZE_MAX;  ///< its place among those the frame updates, if any
    std::size_t lateUpdateSlot = SIZE_MAX;
    bool enabled = true;
    bool isAwake = false;
    bool isRunning = false;
    bool hasStarted = false;
    bool hasRoutines = false;
};

}  // namespace corvane::engine
