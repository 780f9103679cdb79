#pragma once

#include <typeinfo>

#include "engine/scene/Callback.h"

namespace corvane::engine {

namespace detail {

/// The signal that is named, or else the one that the method takes.
template <class Named, class Handler>
struct SignalOf {
    static_assert(!std::is_void_v<Named>, "Name the signal: Subscribe<TheSignal>(handler)");
    using Type = Named;
};
template <class C, class M>
struct SignalOf<void, void (C::*)(M)> {
    using Type = std::remove_cvref_t<M>;
};

}  // namespace detail

/// The process-wide bus. A signal is any plain struct, and its type is its address.
///
/// Handlers run inside `Fire`, in the order they subscribed; one added during a pass is called in
/// that pass. An exception ends the pass and is logged, and the firer never hears of it.
/// Components use their own `Subscribe`, which ends when they are disabled.
class SignalManager {
public:
    /// Listens until `Unsubscribe` or the owner's death. Subscribing a method twice counts once.
    /// The signal must be named for a lambda and for a method without a parameter.
    template <class Signal = void, class Owner, class Handler>
    static void Subscribe(Owner* owner, Handler handler) {
        using M = typename detail::SignalOf<Signal, Handler>::Type;
        static_assert(!std::is_base_of_v<Tracked, M>, "Listen to a channel through its asset");
        Add(typeid(M), Action<M&>(owner, std::move(handler)));
    }
    template <class Signal = void, class Owner, class Method>
    static void Unsubscribe(Owner* owner, Method method) {
        using M = typename detail::SignalOf<Signal, Method>::Type;
        Remove(typeid(M), Action<M&>(owner, method));
    }
    /// Ends every subscription of this owner.
    static void UnsubscribeAll(const Tracked* owner);

    static void Add(const std::type_info& signal, const AnyCallback& handler);
    static void Remove(const std::type_info& signal, const AnyCallback& handler);
    static void Dispatch(const std::type_info& signal, void* record,
                         void (*call)(const AnyCallback& handler, void* record));
    static void AfterRealSeconds(float seconds, Action<> action);
};

/// `Fire(LevelWonSignal{3})` or `Fire<PauseSignal>()`. Gives the signal back, with whatever
/// handlers that take it by plain reference wrote into it.
template <class M>
M Fire(M signal = {}) {
    SignalManager::Dispatch(typeid(M), &signal, [](const AnyCallback& handler, void* record) {
        handler.CallAs<void, M&>(*static_cast<M*>(record));
    });
    return signal;
}

template <class M>
void DelayedFire(M signal, float realSeconds) {
    SignalManager::AfterRealSeconds(realSeconds, [signal] { Fire(signal); });
}

}  // namespace corvane::engine
