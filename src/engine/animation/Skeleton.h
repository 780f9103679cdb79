#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonPose.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Frame.h"
#include "engine/support/Shared.h"

namespace corvane::engine {

/// One animation on one track of a skeleton. It can be awaited.
struct TrackEntry {
    /// True once it has played through, also if it loops on.
    bool IsComplete() const { return hasCompleted; }
    bool IsDone() const { return hasCompleted || isDropped; }

    std::string name;
    float duration = 0;
    float time = 0;
    float timeScale = 1;
    float delay = 0;  ///< after the entry before it has ended
    bool loop = false;
    bool hasCompleted = false;
    bool isDropped = false;  ///< replaced or cleared
};

/// Draws and animates a cut-out figure, in the world or on a canvas. See docs/animation.md.
class Skeleton : public Drawable {
    COMPONENT(Skeleton, Drawable, Optional(data), skin, animation, loop, timeScale, unscaled, mix,
              flipX)

public:
    ~Skeleton() override { ClearTracks(); }

    /// Another figure, in its default skin and with no animation.
    void SetData(Ref<SkeletonData> value);
    /// One name, or several parted by spaces that are worn over each other.
    void SetSkin(std::string_view names);
    const std::string& Skin() const { return skin; }

    /// Replaces what a track plays and has queued. Higher tracks override what they animate. An
    /// unknown name is logged, and completes at once so that nothing waits for ever.
    Shared<TrackEntry> SetAnimation(int track, std::string_view name, bool isLooping);
    /// Queues it for when the last entry of the track ends, or ends a round.
    Shared<TrackEntry> AddAnimation(int track, std::string_view name, bool isLooping,
                                    float delay = 0);
    /// The track's bones go back to the rest pose.
    void ClearTrack(int track);
    void ClearTracks();
    /// Null if the track is empty.
    Shared<TrackEntry> Current(int track = 0) const;

    bool HasAnimation(std::string_view name) const;
    /// 0 for an unknown name.
    float DurationOf(std::string_view name) const;
    /// In world space; the figure's own position for an unknown bone.
    Vec2 BonePosition(std::string_view bone);

    void Draw(DrawList& list) override;
    void Check(ContentReport& report) override;

    /// Raised when an entry ends, and at the end of each round of a looping one.
    Event<const TrackEntry&> completed;
    /// Raised with the name of each clip event.
    Event<const std::string&> eventRaised;

    /// Freezes the figure, which stays visible.
    bool isPaused = false;
    float timeScale = 1;
    bool unscaled = false;
    /// Seconds over which one animation eases into the next.
    float mix = 0.15f;
    bool flipX = false;

private:
    using Queue = std::deque<Shared<TrackEntry>>;

    void OnEnable() override;
    void OnDisable() override;
    static void AdvanceAll();
    void Advance(float seconds);
    void AdvanceTrack(std::size_t track, float seconds);
    void RaiseEvents(const TrackEntry& entry, float from, float to);
    bool HoldsPose();
    void UpdatePose(float seconds);
    void BeginBlend();
    Queue& QueueOf(int track);

    static const FrameHook hook;

    Ref<SkeletonData> data;
    std::string skin;
    /// Played on track 0 when the figure is enabled with nothing to play.
    std::string animation;
    bool loop = true;

    std::vector<Queue> tracks;
    SkeletonPose pose;
    bool isDressed = false;
    bool hasMoved = false;
    std::int64_t shownTick = -1;  ///< of the last pose made while every clip playing has a rate
    Matrix shownWorld;            ///< where the figure stood for that pose
};

}  // namespace corvane::engine
