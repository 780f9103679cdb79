#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ClipSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Frame.h"

namespace corvane::engine {

class Animator;
class ClipBinding;

/// One run of a clip, to await. It is done at the clip's (first) end, and also when another clip
/// replaces it or the animator is disabled or destroyed.
struct Playback {
    bool IsDone() const;

    Ref<Animator> animator;
    int run = 0;
};

/// Plays clips on its object and the descendants they name. Each clip is a state; the shared
/// clips of `Common.clips.xml` are always there. See docs/animation.md.
class Animator : public Component {
    COMPONENT(Animator, Component, Optional(clips), states, play, speed, unscaled, rate,
              Optional(animated))

public:
    Animator();
    ~Animator() override;

    /// Enters a state now and shows its first pose. Before the animator is enabled, it replaces
    /// the authored `play` for once. An unknown state is logged and changes nothing.
    Playback Play(std::string_view state, float normalizedTime = 0);
    /// Calls `onEnd` at the clip's (first) end; never if another clip replaces it before.
    Playback Play(std::string_view state, Action<> onEnd);
    /// Takes the transition that waits for this trigger, else enters the state of that name.
    Playback SetTrigger(std::string_view trigger);
    Playback SetTrigger(std::string_view trigger, Action<> onEnd);
    /// Returns to the rest pose and to no state.
    void Stop();

    void SetFloat(std::string_view parameter, float value);
    void SetBool(std::string_view parameter, bool value);
    float GetFloat(std::string_view parameter) const;
    bool GetBool(std::string_view parameter) const { return GetFloat(parameter) != 0; }

    bool HasState(std::string_view state) const;
    bool HasTrigger(std::string_view trigger) const;
    /// Empty before the first clip.
    const std::string& CurrentState() const { return stateName; }
    /// True while a clip runs; false once one that does not loop has ended.
    bool IsPlaying() const { return clip && (clip->loops || !hasEnded); }
    /// Seconds at speed 1; 0 for an unknown state, and with no current one.
    float ClipLength(std::string_view state) const;
    float CurrentClipLength() const { return clip ? clip->length : 0; }

    /// Calls `handler` whenever a clip reaches an event of this name.
    void On(std::string_view event, Action<> handler);

    /// For a component's `Check`: the states and events that its code relies on.
    void RequireStates(ContentReport& report, std::initializer_list<std::string_view> names) const;
    void RequireEvents(ContentReport& report, std::initializer_list<std::string_view> names) const;
    void Check(ContentReport& report) override;

    /// Raised with the state's name at the end of a clip, and of each round of a looping one.
    Event<const std::string&> completed;

    Ref<ClipSet> clips;
    /// Other names for clips: "Show=PopIn Hide=PopOut". "Show=PopIn>Pulse" goes on to a second.
    std::string states;
    /// The state entered whenever the animator is enabled.
    std::string play;
    float speed = 1;
    /// Goes on while the game is paused.
    bool unscaled = false;
    /// Poses a second, for a decoration that moves slowly: in between, it stays as it was and
    /// costs no drawing. 0 leaves it to the clip's own `rate`, and with neither a pose is shown
    /// every frame. Events and ends keep their own times.
    float rate = 0;
    /// What tracks with no target move; by default the animator's own object.
    Ref<GameObject> animated;

private:
    friend struct Playback;

    struct State {
        const Clip* clip = nullptr;
        std::string_view next;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds);
    void ShowPose();
    static void AdvanceAll();

    State FindState(std::string_view name) const;
    bool Enter(std::string_view state, float normalizedTime);
    bool RaiseEvents(float from, float to);
    void Finish();
    void FollowTransitions();
    Playback Watch(Playback playback, Action<> onEnd);
    GameObject& AnimatedObject() const;

    static const FrameHook hook;

    std::unique_ptr<ClipBinding> binding;
    std::map<std::string, float, std::less<>> parameters;
    std::map<std::string, Event<>, std::less<>> handlers;
    std::string stateName;
    std::string nextState;
    const Clip* clip = nullptr;
    Action<> endHandler;
    float time = 0;
    float eventsUpTo = 0;
    int run = 0;
    bool hasEnded = false;
    std::int64_t shownTick = -1;  ///< of the last pose shown at a `rate`
};

}  // namespace corvane::engine
