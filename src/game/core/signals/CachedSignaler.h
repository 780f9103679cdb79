#pragma once

#include "engine/scene/Scenes.h"
#include "game/core/signals/Channel.h"

namespace corvane::core {

/// A channel that keeps its last value, so that it can be delivered again.
template <class T>
class CachedSignaler : public Channel<T> {
public:
    /// Stores the value and delivers it.
    virtual void UpdateVal(const T& value) {
        storedValue = value;
        Invoke();
    }
    /// Delivers the stored value. Registering does not do that by itself.
    void Invoke() const { this->receivers.Invoke(T(storedValue)); }

private:
    T storedValue{};
};

/// A cached channel that delivers its last value once more after the next change of scene, which
/// is how a value reaches the listeners of the scene to come.
template <class T>
class RetriggeringBaseSignaler : public CachedSignaler<T> {
public:
    using CachedSignaler<T>::Invoke;
    void Invoke(const T& value) { UpdateVal(value); }
    void UpdateVal(const T& value) override {
        hasTriggered = true;
        CachedSignaler<T>::UpdateVal(value);
    }

private:
    void OnEnable() override {
        engine::Scenes::Changed().Add(this, &RetriggeringBaseSignaler::OnSceneChanged);
    }
    void OnSceneChanged() {
        if (!hasTriggered) return;
        Invoke();
        hasTriggered = false;
    }

    bool hasTriggered = false;
};

}  // namespace corvane::core
