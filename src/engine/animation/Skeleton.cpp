/*
 * Plays queues of clips on numbered tracks and turns them into one pose. In the animation phase an
 * enabled figure moves the front entry of each track on, raises clip events and completions, and
 * swaps in the next entry when it is due. It then makes a new pose unless the last still stands;
 * drawing and bone look-ups use that pose. Handlers run in the middle of this and may clear
 * tracks, add them or destroy the figure, so `isDropped` and `IsAlive` are checked again after
 * them.
 */
#include "engine/animation/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Roster.h"
#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"
#include "engine/support/Clock.h"
#include "engine/support/Format.h"
#include "engine/support/Log.h"

namespace corvane::engine {

REGISTER(Skeleton);

namespace {

Roster<Skeleton> roster;

/// Where in its clip an entry stands.
float ClipTimeOf(const TrackEntry& entry) {
    // At 5 seconds into a clip of 2, a looping entry stands at 1 and any other at 2, the clip's
    // end.
    const bool wraps = entry.loop && entry.duration > 0;
    return wraps ? std::fmod(entry.time, entry.duration) : std::min(entry.time, entry.duration);
}

}  // namespace

const FrameHook Skeleton::hook(Phase::Animation, AdvanceAll);

void Skeleton::OnEnable() {
    roster.Add(this);
    // Until the next advance there is no pose to ease from, so BeginBlend takes 0 instead of
    // `mix`.
    hasMoved = false;
    if (!animation.empty() && !Current()) SetAnimation(0, animation, loop);
}

void Skeleton::OnDisable() { roster.Remove(this); }

void Skeleton::SetData(Ref<SkeletonData> value) {
    // Marks the old figure's entries as dropped, so that whoever awaits one is let go.
    ClearTracks();
    data = value;
    pose = {};
    hasMoved = false;
    SetSkin("");
}

void Skeleton::SetSkin(std::string_view names) {
    skin = names;
    isDressed = false;
}

// Grows `tracks` on demand, so a reference to a queue taken earlier may no longer hold. A negative
// track counts as 0.
Skeleton::Queue& Skeleton::QueueOf(int track) {
    const std::size_t index = std::max(track, 0);
    if (index >= tracks.size()) tracks.resize(index + 1);
    return tracks[index];
}

Shared<TrackEntry> Skeleton::SetAnimation(int track, std::string_view name, bool isLooping) {
    ClearTrack(track);
    return AddAnimation(track, name, isLooping);
}

Shared<TrackEntry> Skeleton::AddAnimation(int track, std::string_view name, bool isLooping,
                                          float delay) {
    if (!HasAnimation(name)) {
        Log::Error(RawObject().Path(), Format("The skeleton has no animation {0}", name));
    }
    auto entry = MakeShared<TrackEntry>();
    entry->name = name;
    // An unknown name gives 0, so the first step forward ends the entry, even one that is meant to
    // loop.
    entry->duration = DurationOf(name);
    entry->loop = isLooping;
    entry->delay = delay;
    if (QueueOf(track).empty()) BeginBlend();
    QueueOf(track).push_back(entry);
    return entry;
}

void Skeleton::ClearTrack(int track) {
    Queue& queue = QueueOf(track);
    if (!queue.empty()) BeginBlend();
    for (const auto& entry : queue) entry->isDropped = true;
    queue.clear();
}

void Skeleton::ClearTracks() {
    for (int track = 0; track < std::ssize(tracks); ++track) ClearTrack(track);
}

void Skeleton::BeginBlend() {
    pose.BeginBlend(hasMoved ? mix : 0);
    // No count of poses matches -1, so HoldsPose can't keep the old pose.
    shownTick = -1;
}

Shared<TrackEntry> Skeleton::Current(int track) const {
    if (track < 0 || track >= std::ssize(tracks) || tracks[track].empty()) return {};
    return tracks[track].front();
}

bool Skeleton::HasAnimation(std::string_view name) const {
    return data && data->FindAnimation(name);
}

float Skeleton::DurationOf(std::string_view name) const {
    return HasAnimation(name) ? data->FindAnimation(name)->clip.length : 0;
}

void Skeleton::AdvanceAll() {
    roster.ForEach("Skeleton", [](Skeleton& skeleton) {
        const float seconds = skeleton.unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        skeleton.Advance(skeleton.isPaused ? 0 : seconds * std::max(skeleton.timeScale, 0.f));
    });
}

void Skeleton::Advance(float seconds) {
    for (std::size_t i = 0; seconds > 0 && IsAlive() && i < tracks.size(); ++i) {
        AdvanceTrack(i, seconds);
    }
    // Entry times have moved on even when the pose is held, so a low clip rate delays neither
    // events nor completions.
    if (!HoldsPose()) UpdatePose(seconds);
    hasMoved = true;
}

void Skeleton::AdvanceTrack(std::size_t track, float seconds) {
    if (tracks[track].empty()) return;
    // A share of its own keeps the entry alive when a handler clears the queue.
    const Shared<TrackEntry> entry = tracks[track].front();
    const float before = entry->time;
    entry->time += seconds * entry->timeScale;

    const bool wraps = entry->loop && entry->duration > 0;
    const float roundStart = wraps ? std::floor(before / entry->duration) * entry->duration : 0;
    const float roundEnd = roundStart + entry->duration;
    // The range leaves out its start and takes in its end, so -1 is what lets an event at 0 fire
    // on the first step. When a looping clip of 2 seconds goes from 3.9 to 4.1, its round starts
    // at 2: this call covers 1.9 to 2.1, and the one at the end covers the new round up to 0.1.
    RaiseEvents(*entry, before > 0 ? before - roundStart : -1, entry->time - roundStart);
    if (entry->time < roundEnd || entry->isDropped || !IsAlive()) return;
    // An entry that doesn't loop stays at the front when done, if nothing follows it, and
    // `hasCompleted` keeps it from completing again on each frame.
    if (!std::exchange(entry->hasCompleted, true) || wraps) {
        Guard(entry->name, [&] { completed.Invoke(*entry); });
        if (entry->isDropped || !IsAlive()) return;
    }

    // A looping entry gives way at the end of a round, whatever the delay.
    Queue& queue = tracks[track];
    // `queue` is fetched only after the handlers, as one that starts a higher track can move the
    // queues in memory. Without looping, a duration of 2 and a delay of 0.5 hand over at 2.5.
    if (queue.size() > 1 && (wraps || entry->time >= roundEnd + queue[1]->delay)) {
        queue.pop_front();
        BeginBlend();
    } else if (wraps) {
        RaiseEvents(*entry, -1, entry->time - roundEnd);
    }
}

void Skeleton::RaiseEvents(const TrackEntry& entry, float from, float to) {
    if (!HasAnimation(entry.name)) return;
    for (const ClipEvent& event : data->FindAnimation(entry.name)->clip.events) {
        if (event.time <= from || event.time > to) continue;
        Guard(event.name, [&] { eventRaised.Invoke(event.name); });
        // A handler that calls SetData drops this entry, and the clip being walked may go with the
        // old data.
        if (entry.isDropped || !IsAlive()) return;
    }
}

/// True while the last pose still stands: each clip playing has a `rate` and none is due for its
/// next pose, nothing eases into anything else, and the figure has not been moved.
bool Skeleton::HoldsPose() {
    if (!data || !IsAlive()) return false;
    std::int64_t tick = 0;
    for (const Queue& queue : tracks) {
        const auto* playing = queue.empty() ? nullptr : data->FindAnimation(queue.front()->name);
        if (!playing) continue;
        if (playing->clip.rate <= 0) {
            // One clip without a rate needs a pose every frame, which settles it for the whole
            // figure.
            tick = -1;
            break;
        }
        // Counted on one clock, so that all that shares a rate moves on the same frames. Each
        // count only grows, so their sum changes whenever one of them does.
        tick += static_cast<std::int64_t>(std::floor(Clock::RealTime() * playing->clip.rate));
    }
    const Matrix& world = GetTransform()->WorldMatrix();
    const bool holds = tick >= 0 && tick == shownTick && world == shownWorld && isDressed &&
                       hasMoved && !pose.IsBlending();
    // Stored whatever the answer: on false the caller makes a new pose, and these then describe
    // it.
    shownTick = tick;
    shownWorld = world;
    return holds;
}

void Skeleton::UpdatePose(float seconds) {
    if (!data || !IsAlive()) return;
    // Marked as dressed even on failure, so a wrong skin is logged once and not on every frame.
    if (!std::exchange(isDressed, true) && !pose.Dress(*data, skin)) {
        Log::Error(RawObject().Path(), "The skeleton has no skin " + skin);
    }
    pose.Reset();
    for (const Queue& queue : tracks) {
        const auto* playing = queue.empty() ? nullptr : data->FindAnimation(queue.front()->name);
        if (playing) pose.Apply(*playing, ClipTimeOf(*queue.front()));
    }
    pose.Finish(*data, seconds);
}

Vec2 Skeleton::BonePosition(std::string_view bone) {
    const int index = data ? data->FindBone(bone) : -1;
    if (index < 0) return GetTransform()->WorldPosition();
    if (!isDressed) UpdatePose(0);
    const Vec2 point = pose.MatrixOf(index).Apply({0, 0});
    // The pose is kept unflipped, as Draw flips only the list, so x is mirrored here: (10, 5)
    // becomes (-10, 5).
    return GetTransform()->ToWorld({flipX ? -point.x : point.x, point.y});
}

void Skeleton::Draw(DrawList& list) {
    if (!data) return;
    if (!isDressed || !hasMoved) UpdatePose(0);
    list.Flip(flipX, false);
    pose.Draw(*data, list);
}

void Skeleton::Check(ContentReport& report) {
    Drawable::Check(report);
    if (!data) return;
    // Tries the skin on a pose of its own, leaving the one on show alone.
    report.Require(SkeletonPose().Dress(*data, skin), "The skeleton has no skin " + skin);
    report.Require(animation.empty() || HasAnimation(animation),
                   "The skeleton has no animation " + animation);
}

}  // namespace corvane::engine
