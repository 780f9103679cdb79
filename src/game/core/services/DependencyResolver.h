#pragma once

#include <memory>
#include <typeinfo>

namespace corvane::core {

/// The service locator. A service is registered at start-up, built on its first lookup and kept
/// for the rest of the process. A constructor looks up the services it needs itself.
class DependencyResolver {
public:
    /// Maps `Service` to the type that implements it. An object already built stays.
    template <class Service, class Implementation = Service>
    static void Register() {
        SetFactory(typeid(Service), []() -> std::shared_ptr<void> {
            return std::shared_ptr<Service>(std::make_shared<Implementation>());
        });
    }
    /// Makes a ready object the service, in place of an earlier one.
    template <class Service>
    static void Register(std::type_identity_t<std::shared_ptr<Service>> instance) {
        SetInstance(typeid(Service), std::move(instance));
    }
    template <class Service>
    static void Unregister() {
        Forget(typeid(Service));
    }

    /// Null if it is not registered. Throws if constructors need each other.
    template <class Service>
    static Service* Resolve() {
        return static_cast<Service*>(Find(typeid(Service)));
    }
    /// For a service that must be there: throws if it is not.
    template <class Service>
    static Service& Require() {
        Service* service = Resolve<Service>();
        if (!service) ThrowMissing(typeid(Service));
        return *service;
    }

    /// Destroys every service, the newest first, and forgets every registration.
    static void Reset();

private:
    static void SetFactory(const std::type_info& type, std::shared_ptr<void> (*create)());
    static void SetInstance(const std::type_info& type, std::shared_ptr<void> instance);
    static void Forget(const std::type_info& type);
    static void* Find(const std::type_info& type);
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
};

}  // namespace corvane::core
