#pragma once

#include <stdexcept>
#include <unordered_map>

#include "game/core/data/ObjectAssets.h"
#include "game/core/signals/Channel.h"

namespace corvane::core {

/// A channel whose values belong to a sender, the storer. Callbacks listen to one storer or to
/// all of them, and get the storer with the value. Sending for no storer throws.
template <class Storer, class Value>
class ContextualSignaler : public engine::Asset {
public:
    using Context = engine::Ref<Storer>;
    using Receiver = engine::Action<const Context&, const Value&>;

    /// Without a storer, only a `common` listener is taken. True if it was registered.
    bool Register(const Context& storer, const Receiver& receiver, bool common = false) {
        if (!storer && !common) return false;
        ListOf(storer).Register(receiver);
        return true;
    }
    /// Calls the storer's own callbacks, then the common ones.
    virtual void UpdateVal(const Context& storer, const Value& value) {
        ListOf(Required(storer)).Invoke(storer, value);
        commonListeners.Invoke(storer, value);
    }
    /// Forgets all about one storer.
    virtual void Remove(const Context& storer) { eventMap.erase(Required(storer)); }

protected:
    Receivers& ListOf(const Context& storer) { return storer ? eventMap[storer] : commonListeners; }
    static const Context& Required(const Context& storer) {
        if (!storer) throw std::invalid_argument("A contextual signal needs a storer.");
        return storer;
    }

    Receivers commonListeners;

private:
    std::unordered_map<Context, Receivers> eventMap;
};

/// A contextual channel that keeps each storer's last value.
template <class Storer, class Value>
class CachedContextualSignaler : public ContextualSignaler<Storer, Value>,
                                 public StoredValues<engine::Ref<Storer>, Value> {
    using Base = ContextualSignaler<Storer, Value>;

public:
    void UpdateVal(const typename Base::Context& storer, const Value& value) override {
        this->StoreValue(Base::Required(storer), value);
        Base::UpdateVal(storer, value);
    }
    /// Delivers the stored value again. Common listeners get it with no context, and get the
    /// empty value if nothing is stored.
    void Invoke(const typename Base::Context& storer) {
        const std::optional<Value> stored = this->TryGetValue(Base::Required(storer));
        if (stored) this->ListOf(storer).Invoke(storer, *stored);
        this->commonListeners.Invoke(typename Base::Context(), stored.value_or(Value{}));
    }
    void Remove(const typename Base::Context& storer) override {
        Base::Remove(storer);
        this->values.erase(storer);
    }
};

}  // namespace corvane::core
