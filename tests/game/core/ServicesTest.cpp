/*
 * Checks how shared objects are found and replaced: services by interface, scene singletons by
 * type, and assets by name. Each has its own rule for a second copy. A new service instance takes
 * over, while a second singleton or asset gives way to the first.
 */
#include "game/core/Core.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

struct IOven {
    virtual ~IOven() = default;
};
struct Oven : Tracked, IOven {};
struct Ouroboros {
    // Asks for itself while being built, which must end in an exception and not in endless
    // recursion.
    Ouroboros() { DependencyResolver::Resolve<Ouroboros>(); }
};
struct Host : SingletonAuto<Host> {};

TEST(DependencyResolver, BuildsAServiceOnceAndLetsAnInstanceReplaceIt) {
    // Resolve answers an unknown service with null, Require with an exception.
    EXPECT_EQ(DependencyResolver::Resolve<IOven>(), nullptr);
    EXPECT_THROW(DependencyResolver::Require<IOven>(), std::logic_error);
    DependencyResolver::Register<IOven, Oven>();
    IOven* built = DependencyResolver::Resolve<IOven>();
    EXPECT_NE(dynamic_cast<Oven*>(built), nullptr);
    // Registering the same type again keeps the object already built.
    DependencyResolver::Register<IOven, Oven>();
    EXPECT_EQ(DependencyResolver::Resolve<IOven>(), built);

    const auto ready = std::make_shared<Oven>();
    DependencyResolver::Register<IOven>(ready);
    EXPECT_EQ(DependencyResolver::Resolve<IOven>(), ready.get());
    DependencyResolver::Unregister<IOven>();
    EXPECT_EQ(DependencyResolver::Resolve<IOven>(), nullptr);
}

TEST(DependencyResolver, RefusesACycle) {
    DependencyResolver::Register<Ouroboros>();
    EXPECT_THROW(DependencyResolver::Resolve<Ouroboros>(), std::logic_error);
}

TEST(SceneSingleton, TheFirstCopyStaysAndALostOneIsMadeAgain) {
    // Instance only looks; Me creates the singleton if there is none.
    EXPECT_FALSE(Host::Instance());
    const Ref<Host> first = Host::Me();
    const Ref<Host> second = Spawn<Host>();
    // The surplus copy is gone after a frame, and its Ref then reads as empty.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Host::Me(), first);
    DestroyImmediate(first->Object());
    EXPECT_TRUE(Host::Me());
}

TEST(AssetRegistry, ADuplicateYieldsToTheLiveAssetAndCannotRemoveIt) {
    const Ref<Asset> first = Resources::Create<Asset>("Score");
    const Ref<Asset> duplicate = Resources::Create<Asset>("Score");
    EXPECT_TRUE(AssetRegistry::Register(first));
    // Both assets are named "Score", but only the registered one can free the name.
    EXPECT_FALSE(AssetRegistry::Deregister(duplicate));
    Ref<Asset> field = duplicate;
    AssetRegistry::ReplaceResolve(field);
    EXPECT_EQ(field, first);

    DestroyImmediate(first);
    // Once the first is destroyed, the name is free for the duplicate.
    EXPECT_TRUE(AssetRegistry::Register(duplicate));
}

}  // namespace
}  // namespace corvane::test
