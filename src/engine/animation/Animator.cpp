/*
 * Plays clips as named states. In each animation phase AdvanceAll steps the enabled animators: one
 * follows its transitions, moves its time on, shows the pose through its ClipBinding, raises the
 * events it passed and, at the clip's end, finishes. States are entered through Enter alone, which
 * resolves the name. Enter and Stop both raise `run`, and that counter holds the rest together: a
 * handler may start or stop clips, so the code that calls handlers compares `run` afterwards, and
 * a Playback is done once its number is no longer the current one.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ClipBinding.h"
#include "engine/animation/Roster.h"
#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/support/Format.h"
#include "engine/support/Log.h"

namespace corvane::engine {

REGISTER(Animator);

namespace {

/// Before the start, so that events at time 0 are still to come.
constexpr float kBeforeStart = -1;

Roster<Animator> roster;

/// One entry of `Animator::states`: "name=clip" or "name=clip>next".
struct Alias {
    std::string_view name;
    std::string_view clip;
    std::string_view next;
};

// Cuts the first entry off the front of `text`: "Show=PopIn>Pulse Hide=PopOut" gives Show, PopIn
// and Pulse, and leaves "Hide=PopOut". Without a ">" the next state is empty. The views point into
// the caller's string, which must outlive them.
Alias TakeAlias(std::string_view& text) {
    const auto take = [](std::string_view& from, char separator) {
        const std::string_view piece = from.substr(0, from.find(separator));
        from.remove_prefix(std::min(piece.size() + 1, from.size()));
        return piece;
    };
    std::string_view entry = take(text, ' ');
    const std::string_view name = take(entry, '=');
    const std::string_view clip = take(entry, '>');
    return {name, clip, entry};
}

}  // namespace

const FrameHook Animator::hook(Phase::Animation, AdvanceAll);

bool Playback::IsDone() const {
    // A default Playback has no animator and so is done from the start. `hasEnded` stays set while
    // a loop goes round, so a looping clip is done after its first round.
    return !animator || animator->run != run || animator->hasEnded ||
           !animator->IsActiveAndEnabled();
}

Animator::Animator() : binding(std::make_unique<ClipBinding>()) {}
Animator::~Animator() = default;

void Animator::OnEnable() {
    roster.Add(this);
    // A clip is already there if Play came before enabling, or if only the animator was switched
    // off; it then goes on from where it stood.
    if (!clip && !play.empty()) Enter(play, 0);
}

void Animator::OnDisable() {
    roster.Remove(this);
    // Switching off only the animator freezes it; hiding the object ends what it played.
    if (IsEnabled() || !RawObject().IsActive()) Stop();
}

void Animator::AdvanceAll() {
    roster.ForEach("Animator", [](Animator& animator) {
        const float seconds = animator.unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        animator.Advance(seconds * std::max(animator.speed, 0.f));
    });
}

void Animator::Advance(float seconds) {
    FollowTransitions();
    if (!clip || !IsAlive()) return;
    if (!clip->timeParameter.empty()) {
        // A parameter of 0.25 on a clip of 2 seconds shows the pose at 0.5. Returning here means
        // that such a clip raises no events and never finishes.
        time = std::clamp(GetFloat(clip->timeParameter), 0.f, 1.f) * clip->length;
        return binding->Show(time);
    }
    if (!IsPlaying() || seconds <= 0) return;

    const int thisRun = run;
    // With length 1, time 0.9 and a step of 0.3, the overshoot is 0.2: time first stops at 1, so
    // that the last events are raised, and a loop then goes on from 0.2. Events up to 0.2 come
    // with the next step, as `eventsUpTo` is back before the start. A step longer than several
    // rounds still finishes only once.
    const float overshoot = time + seconds - clip->length;
    time = std::min(time + seconds, clip->length);
    // A loop comes round to its start on a frame of its own: shown there, its last pose would be a
    // pose off the frames on which all that shares its rate moves.
    if (overshoot < 0 || !clip->loops) ShowPose();
    if (run != thisRun || !RaiseEvents(std::exchange(eventsUpTo, time), time)) return;
    if (overshoot < 0) return;
    if (clip->loops) {
        time = std::fmod(overshoot, clip->length);
        eventsUpTo = kBeforeStart;
        ShowPose();
    }
    if (run == thisRun) Finish();
}

void Animator::ShowPose() {
    const float poses = rate > 0 ? rate : clip->rate;
    // The end pose is exempt from the rate, or a clip could stop short of it. At 10 poses a
    // second, clock times 3.22 and 3.27 both give tick 32, so the second changes nothing; 3.31
    // gives 33.
    if (poses > 0 && time < clip->length) {
        // Counted on one clock, so that all that shares a rate moves on the same frames.
        const auto tick = static_cast<std::int64_t>(std::floor(Clock::RealTime() * poses));
        if (tick == shownTick) return;
        shownTick = tick;
    }
    binding->Show(time);
}

/// False if a handler ended this run of the clip.
bool Animator::RaiseEvents(float from, float to) {
    const int thisRun = run;
    for (const ClipEvent& event : clip->events) {
        // `from` is excluded and `to` included, so an event on the border between two steps is
        // raised once.
        if (event.time <= from || event.time > to) continue;
        const auto found = handlers.find(event.name);
        if (found != handlers.end()) Guard(event.name, [&] { found->second.Invoke(); });
        if (!IsAlive() || run != thisRun) return false;
    }
    return true;
}

void Animator::Finish() {
    hasEnded = true;
    const int thisRun = run;
    // Taken out before any callback runs: a loop calls it at its first end only, and a handler set
    // by a callback that plays another state is kept.
    const Action<> onEnd = std::exchange(endHandler, nullptr);
    const std::string ended = stateName;
    Guard(ended, [&] { completed.Invoke(ended); });
    Guard(ended, [&] { onEnd(); });
    // The name is copied because Enter overwrites `nextState` while it still holds a view of the
    // name.
    if (IsAlive() && run == thisRun && !nextState.empty()) Enter(std::string(nextState), 0);
}

void Animator::FollowTransitions() {
    if (!clips) return;
    for (const Transition& transition : clips->transitions) {
        // A transition into the current state is passed over, or it would restart that state on
        // each frame while its condition holds. The first match in order wins.
        if (transition.to == stateName || !transition.LeadsFrom(stateName)) continue;
        if (!transition.Holds(GetFloat(transition.parameter))) continue;
        Enter(transition.to, 0);
        return;
    }
}

// An alias hides a clip of the same name and is resolved once, not through further aliases. The
// animator's own clips come before the common ones, and a next state given by the alias before the
// clip's own.
Animator::State Animator::FindState(std::string_view name) const {
    State state;
    for (std::string_view rest = states; !rest.empty();) {
        const Alias alias = TakeAlias(rest);
        if (alias.name != name) continue;
        name = alias.clip;
        state.next = alias.next;
        break;
    }
    if (clips) state.clip = clips->Find(name);
    if (!state.clip) state.clip = ClipSet::Common()->Find(name);
    if (state.clip && state.next.empty()) state.next = state.clip->next;
    return state;
}

bool Animator::Enter(std::string_view name, float normalizedTime) {
    const State state = FindState(name);
    if (!state.clip) {
        Log::Error(RawObject().Path(), Format("The animator has no state {0}", name));
        return false;
    }
    ++run;
    clip = state.clip;
    stateName = name;
    nextState = state.next;
    endHandler = nullptr;
    hasEnded = false;
    time = std::clamp(normalizedTime, 0.f, 1.f) * clip->length;
    // Starting halfway into a clip of 2 seconds, an event at exactly 1 is still raised, but
    // earlier ones are skipped in this round.
    eventsUpTo = time > 0 ? std::nextafter(time, 0.f) : kBeforeStart;
    binding->Bind(clip, RawObject(), AnimatedObject());
    // Shown directly, not by ShowPose, so that a low rate cannot delay the first pose.
    binding->Show(time);
    shownTick = -1;
    return true;
}

GameObject& Animator::AnimatedObject() const { return animated ? *animated : RawObject(); }

Playback Animator::Play(std::string_view state, float normalizedTime) {
    const Playback playback{this, run + 1};
    return Enter(state, normalizedTime) ? playback : Playback{};
}

Playback Animator::Play(std::string_view state, Action<> onEnd) {
    return Watch(Play(state), std::move(onEnd));
}

Playback Animator::SetTrigger(std::string_view trigger) {
    if (!clips) return Play(trigger);
    bool isKnown = false;
    for (const Transition& transition : clips->transitions) {
        if (transition.test != Transition::Test::Trigger || transition.parameter != trigger)
            continue;
        // A trigger is not remembered: if its transitions all lead from other states, nothing
        // happens now or later.
        if (transition.LeadsFrom(stateName)) return Play(transition.to);
        isKnown = true;
    }
    return isKnown ? Playback{} : Play(trigger);
}

Playback Animator::SetTrigger(std::string_view trigger, Action<> onEnd) {
    return Watch(SetTrigger(trigger), std::move(onEnd));
}

Playback Animator::Watch(Playback playback, Action<> onEnd) {
    // With no clip to wait for, the logic behind it must still go on.
    if (playback.run == 0) {
        // Run 0 means that nothing was entered, as Enter counts from 1. A clip already playing
        // keeps its own end handler.
        Frame::Post(std::move(onEnd));
    } else if (playback.run == run) {
        endHandler = std::move(onEnd);
    }
    return playback;
}

void Animator::Stop() {
    // Ends every outstanding Playback. The end handler is dropped uncalled, while parameters and
    // event handlers stay.
    ++run;
    clip = nullptr;
    stateName.clear();
    endHandler = nullptr;
    binding->Bind(nullptr, RawObject(), RawObject());
}

void Animator::SetFloat(std::string_view parameter, float value) {
    const auto found = parameters.find(parameter);
    (found != parameters.end() ? found->second : parameters[std::string(parameter)]) = value;
}

void Animator::SetBool(std::string_view parameter, bool value) { SetFloat(parameter, value); }

float Animator::GetFloat(std::string_view parameter) const {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? 0 : found->second;
}

bool Animator::HasState(std::string_view state) const { return FindState(state).clip; }

bool Animator::HasTrigger(std::string_view trigger) const {
    return HasState(trigger) ||
           (clips && std::ranges::count(clips->transitions, trigger, &Transition::parameter) > 0);
}

float Animator::ClipLength(std::string_view state) const {
    const Clip* found = FindState(state).clip;
    return found ? found->length : 0;
}

void Animator::On(std::string_view event, Action<> handler) {
    handlers[std::string(event)].Add(handler);
}

void Animator::RequireStates(ContentReport& report,
                             std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
        report.Require(HasTrigger(name), "The animator has no state " + std::string(name));
    }
}

void Animator::RequireEvents(ContentReport& report,
                             std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
        const auto raises = [&](const Clip& candidate) {
            return std::ranges::count(candidate.events, name, &ClipEvent::name) > 0;
        };
        // Only the animator's own clips count here, not the common ones.
        report.Require(clips && std::ranges::any_of(clips->clips, raises),
                       "No clip of the animator raises the event " + std::string(name));
    }
}

void Animator::Check(ContentReport& report) {
    if (!play.empty()) RequireStates(report, {play});
    for (std::string_view rest = states; !rest.empty();) {
        const Alias alias = TakeAlias(rest);
        // Stray spaces between entries give empty names, which are skipped.
        if (!alias.name.empty()) RequireStates(report, {alias.name});
        if (!alias.next.empty()) RequireStates(report, {alias.next});
    }
    if (!clips) return;
    for (const Clip& own : clips->clips) {
        for (const Track& track : own.tracks) {
            const auto problem = ClipBinding::ProblemOf(track, RawObject(), AnimatedObject());
            if (!problem.empty()) report.Error(track.place, problem);
        }
    }
}

}  // namespace corvane::engine
