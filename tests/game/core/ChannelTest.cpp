/*
 * Drives three kinds of signal channel and a keyed value bag, and checks what their listeners and
 * readers get back. Get() hands a component and a test the same channel for the same type, so one
 * can hear the other. Several tests write to a string or list from inside the listeners, which
 * pins the order of the calls as well as their number.
 */
#include "game/core/Core.h"
#include "game/core/signals/ValueChannels.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using testing::ElementsAre;

CHANNEL(TipSignal, int);
CHANNEL_OF_KIND(UnlockSignal, RetriggeringBaseSignaler<int>);
CHANNEL_OF_KIND(MoodSignal, CachedContextualSignaler<GameObject, int>);

class TipJar : public Component {
    COMPONENT(TipJar, Component, tips, score)

public:
    void OnEnable() override {
        Subscribe(tips, [this](int tip) { total += tip; });
    }

    Ref<TipSignal> tips;
    Ref<IntSignalSO> score;
    int total = 0;
};
REGISTER(TipJar);

TEST(Channel, FieldsBindWithoutContentAndListenWhileEnabled) {
    // Only score has an attribute, and its text picks the signal by name; tips has none and still
    // binds to the TipSignal channel.
    const auto jar = Spawn<TipJar>(R"(<TipJar score="likes"/>)");
    EXPECT_EQ(jar->score, IntSignalSO::Get("likes"));
    EXPECT_NE(jar->score, IntSignalSO::Get("score"));
    TipSignal::Get()->Invoke(3);
    jar->SetActive(false);
    TipSignal::Get()->Invoke(40);
    EXPECT_EQ(jar->total, 3);
}

TEST(Channel, CallsASnapshotAndLetsExceptionsThrough) {
    const auto channel = TipSignal::Get();
    std::string heard;
    const TipSignal::Receiver a = [&] { heard += 'a'; };
    const TipSignal::Receiver b = [&] {
        heard += 'b';
        channel->Deregister(a);
        channel->Register([] { throw std::runtime_error("burnt"); });
    };
    // Registering a twice moves it behind b, so the order is b, a. The first Invoke works on a
    // snapshot: a is still called after b removes it, and the new thrower is not, giving "ba". The
    // second calls b and then the thrower, giving "bab".
    for (const auto& receiver : {a, b, a}) channel->Register(receiver);
    channel->Invoke(0);
    EXPECT_THROW(channel->Invoke(0), std::runtime_error);
    EXPECT_EQ(heard, "bab");
}

TEST(Channel, RetriggersItsLastValueAfterOneSceneChange) {
    const auto channel = UnlockSignal::Get();
    channel->Invoke(1);
    channel->Invoke(2);
    std::vector<int> heard;
    channel->Register([&](int value) { heard.push_back(value); });
    Scenes::Changed().Invoke("Level", "Map");
    // The second scene change must replay nothing, and the 1 was overwritten by the 2, so a single
    // 2 is heard.
    Scenes::Changed().Invoke("Map", "Level");
    EXPECT_THAT(heard, ElementsAre(2));
}

TEST(Channel, DeliversPerStorerAndThenToCommonListeners) {
    const auto channel = MoodSignal::Get();
    const auto anna = GameObject::Create("anna");
    std::vector<std::string> heard;
    const auto note = [&](std::string who) {
        return [&heard, who](const Ref<GameObject>& from, int mood) {
            heard.push_back(Format("{0} {1} {2}", who, from ? from->Name() : "-", mood));
        };
    };
    // An empty storer is refused unless the third argument is true, which makes the listener a
    // common one.
    EXPECT_FALSE(channel->Register({}, note("nobody")));
    channel->Register({}, note("all"), true);
    channel->Register(anna, note("own"));
    channel->UpdateVal(GameObject::Create("ben"), 1);
    channel->UpdateVal(anna, 2);
    // Invoke repeats the stored 2 without a new value; the common listener then gets an empty
    // source, hence "all - 2".
    channel->Invoke(anna);
    EXPECT_THAT(heard,
                ElementsAre("all ben 1", "own anna 2", "all anna 2", "own anna 2", "all - 2"));
    channel->Remove(anna);
    EXPECT_THROW(channel->GetValue(anna), std::out_of_range);
    EXPECT_THROW(channel->UpdateVal({}, 3), std::invalid_argument);
}

TEST(SignalMetaData, KeysIgnoreCaseAndTypesMustMatch) {
    BaseSignalMetaData bag;
    bag.AddUpdateValue("Progress", 1);
    // The key exists in another case, so TrySetValue refuses and the 1 stays.
    EXPECT_FALSE(bag.TrySetValue("progress", 5));
    EXPECT_EQ(bag.GetValue<int>("PROGRESS"), 1);
    // No conversion takes place: an int read as unsigned counts as a wrong type, which is a
    // different exception from an absent key.
    EXPECT_FALSE(bag.TryGetValue<unsigned>("Progress"));
    EXPECT_THROW(bag.GetValue<unsigned>("Progress"), std::invalid_argument);
    EXPECT_THROW(bag.GetValue<int>("Score"), std::out_of_range);
}

}  // namespace
}  // namespace corvane::test
