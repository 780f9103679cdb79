#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace corvane::engine {

namespace detail {

struct CallbackBody {
    virtual ~CallbackBody() = default;

    int users = 1;
    bool isOwned = false;
    bool isMethod = false;
    Identity owner;
    unsigned char method[2 * sizeof(void*)] = {};
};

template <class R, class... Args>
struct Invocable : CallbackBody {
    virtual R Call(Args... args) = 0;
};

template <class F, class R, class... Args>
struct FunctionBody final : Invocable<R, Args...> {
    explicit FunctionBody(F function) : function(std::move(function)) {}
    R Call([[maybe_unused]] Args... args) override {
        if constexpr (requires { function(std::forward<Args>(args)...); }) {
            return static_cast<R>(function(std::forward<Args>(args)...));
        } else {
            return static_cast<R>(function());
        }
    }
    F function;
};

template <class C, class M, class R, class... Args>
struct MethodBody final : Invocable<R, Args...> {
    MethodBody(C* target, M C::*member) : target(target), member(member) {
        this->isMethod = true;
        std::memcpy(this->method, &member, sizeof member);
    }
    R Call([[maybe_unused]] Args... args) override {
        if constexpr (requires { (target->*member)(); }) {
            return static_cast<R>((target->*member)());
        } else {
            return static_cast<R>((target->*member)(std::forward<Args>(args)...));
        }
    }
    C* target;
    M C::*member;
};

}  // namespace detail

/// A callback of any signature: what lists of handlers store, compare and prune.
class AnyCallback {
public:
    AnyCallback() = default;
    AnyCallback(const AnyCallback& other) noexcept;
    AnyCallback(AnyCallback&& other) noexcept : body(std::exchange(other.body, nullptr)) {}
    AnyCallback& operator=(AnyCallback other) noexcept;
    ~AnyCallback();

    /// False when empty or when the owner has died.
    explicit operator bool() const { return body && (!body->isOwned || body->owner.IsAlive()); }
    /// Equal for the same owner and method, and for copies of one lambda callback.
    bool operator==(const AnyCallback& other) const;
    Identity Owner() const { return body ? body->owner : Identity{}; }

    /// Calls it; the signature must be exactly the one it was made with.
    template <class R, class... Args>
    R CallAs(Args... args) const {
        if (!*this) return R();
        const AnyCallback alive = *this;  // the call may overwrite the callback it came from
        return static_cast<detail::Invocable<R, Args...>*>(alive.body)
            ->Call(std::forward<Args>(args)...);
    }

protected:
    explicit AnyCallback(detail::CallbackBody* body) : body(body) {}
    AnyCallback(Identity owner, detail::CallbackBody* body);

private:
    detail::CallbackBody* body = nullptr;
};

template <class Signature>
class Callback;

/// A function that knows its owner and falls silent when the owner dies. Write
/// `{this, &Shop::OnBought}` or `{this, [this] { ... }}`; a bare lambda has no owner, so it must
/// not capture `this` of anything mortal. The function may leave out all of the arguments.
/// Calling an empty or silent callback does nothing.
template <class R, class... Args>
class Callback<R(Args...)> : public AnyCallback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<F, Callback> &&
             (std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>)) Callback(F function)
        : AnyCallback(new detail::FunctionBody<F, R, Args...>(std::move(function))) {}

    template <class O, class F>
    requires(!std::is_member_pointer_v<F>) Callback(O* owner, F function)
        : AnyCallback(IdentityOf(owner),
                      new detail::FunctionBody<F, R, Args...>(std::move(function))) {}

    template <class O, class C, class M>
    Callback(O* owner, M C::*method)
        : AnyCallback(IdentityOf(owner), new detail::MethodBody<C, M, R, Args...>(owner, method)) {}

    template <class O, class F>
    Callback(const Ref<O>& owner, F function) : Callback(owner.Get(), std::move(function)) {}

    R operator()(Args... args) const { return CallAs<R, Args...>(std::forward<Args>(args)...); }
};

template <class... Args>
using Action = Callback<void(Args...)>;

/// The handlers of an event, whatever its arguments.
class AnyEvent {
public:
    /// Removes every handler of this owner.
    void RemoveAll(const Tracked* owner);
    void Clear() { handlers = nullptr; }
    bool HasHandlers() const;

protected:
    using Handlers = std::shared_ptr<const std::vector<AnyCallback>>;

    void AddHandler(const AnyCallback& handler);
    void RemoveHandler(const AnyCallback& handler);

    Handlers handlers;  // replaced, never changed, so a dispatch keeps the list it began with
};

/// Calls its handlers in the order they were added. Adding a handler twice adds it once; changes
/// made during a dispatch count from the next one; an exception reaches the invoker.
template <class... Args>
class Event : public AnyEvent {
public:
    using Handler = Action<Args...>;

    void Add(const Handler& handler) { AddHandler(handler); }
    void Remove(const Handler& handler) { RemoveHandler(handler); }
    template <class O, class F>
    void Add(const O& owner, F function) {
        AddHandler(Handler(owner, std::move(function)));
    }
    template <class O, class F>
    void Remove(const O& owner, F method) {
        RemoveHandler(Handler(owner, method));
    }

    void Invoke(Args... args) const {
        const Handlers snapshot = handlers;
        if (!snapshot) return;
        for (const AnyCallback& handler : *snapshot) handler.CallAs<void, Args...>(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
};

}  // namespace corvane::engine
