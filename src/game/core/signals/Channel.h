#pragma once

#include "engine/scene/Callback.h"
#include "game/core/data/AssetRegistry.h"

/// Declares a channel of which the game has one: `CHANNEL(DishServedSignal, Ref<Dish>);`, or with
/// no value `CHANNEL(PauseSignal);`. It needs no .cpp and no content. Reach it with `Name::Get()`
/// or through a `Ref<Name>` field, which binds by itself.
#define CHANNEL(Name, ...) CHANNEL_OF_KIND(Name, ::corvane::core::BaseSignaler<__VA_ARGS__>)

/// The same with one channel per name: `Name::Get("served")`. A field binds to the channel that
/// content names, or else to the one named like the field.
#define NAMED_CHANNEL(Name, ...) \
    NAMED_CHANNEL_OF_KIND(Name, ::corvane::core::BaseSignaler<__VA_ARGS__>)

/// The two above for another base, such as `CachedSignaler<float>`.
#define CHANNEL_OF_KIND(Name, ...)                                                         \
    struct Name final : __VA_ARGS__ {                                                      \
        static ::corvane::engine::Ref<Name> Get() {                                        \
            return ::corvane::core::AssetRegistry::FindOrCreate<Name>(#Name);              \
        }                                                                                  \
        static ::corvane::engine::Ref<Name> LoadByName(std::string_view) { return Get(); } \
    }
#define NAMED_CHANNEL_OF_KIND(Name, ...)                                        \
    struct Name final : __VA_ARGS__ {                                           \
        static ::corvane::engine::Ref<Name> Get(std::string_view name) {        \
            return ::corvane::core::AssetRegistry::FindOrCreate<Name>(name);    \
        }                                                                       \
        static ::corvane::engine::Ref<Name> LoadByName(std::string_view name) { \
            return Get(name);                                                   \
        }                                                                       \
    }

namespace corvane::core {

/// The callbacks of a channel, whatever it carries.
class Receivers : public engine::AnyEvent {
public:
    /// Registering again moves the callback to the end.
    void Register(const engine::AnyCallback& receiver);
    void Deregister(const engine::AnyCallback& receiver) { RemoveHandler(receiver); }

    /// Calls those registered now, in order. An exception ends the call and reaches the invoker.
    template <class... Args>
    void Invoke(const Args&... values) const {
        const Handlers snapshot = handlers;
        if (!snapshot) return;
        for (const auto& receiver : *snapshot) receiver.CallAs<void, const Args&...>(values...);
    }
};

/// What every kind of channel has: an asset with callbacks that take `Value` (one type, or none).
template <class... Value>
class Channel : public engine::Asset {
public:
    using Receiver = engine::Action<const Value&...>;

    /// Lasts until `Deregister` or the owner's death; components prefer their `Subscribe`.
    void Register(const Receiver& receiver) { receivers.Register(receiver); }
    void Deregister(const Receiver& receiver) { receivers.Deregister(receiver); }

protected:
    Receivers receivers;
};

/// A channel that hands each value to its callbacks and keeps nothing.
template <class... Value>
class BaseSignaler : public Channel<Value...> {
public:
    void Invoke(const Value&... value) const { this->receivers.Invoke(value...); }
};

}  // namespace corvane::core
