#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"

namespace corvane::engine {

/// A running tween or sequence: what the handles of `Tween` share.
struct TweenState {
    struct Step {
        float start = 0;
        std::shared_ptr<TweenState> tween;
    };

    /// Shows the change at some eased progress.
    using Show = std::function<void(float)>;
    /// Reads the starting value, when the tween begins.
    using Begin = std::function<Show()>;

    /// Starts a tween that lives as long as `owner`; an empty identity means no owner.
    static Tween Start(Identity owner, float seconds, Begin begin);
    static void AdvanceAll();
    static void KillEach(const std::function<bool(const TweenState&)>& matches, bool complete);

    bool IsOver() const { return isKilled || hasCompleted || IsOrphaned(); }
    float Duration() const;
    void Kill(bool complete);

    Identity owner;
    Begin begin;
    std::vector<Step> steps;
    std::string id;
    Action<> onStart;
    Action<> onComplete;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float length = 0;
    float delay = 0;
    float lastStepStart = 0;
    bool isUnscaled = false;
    bool isPaused = false;
    bool isStep = false;  ///< driven by a sequence

private:
    bool IsOrphaned() const { return owner != Identity{} && !owner.IsAlive(); }
    bool IsStopped() const { return isKilled || IsOrphaned(); }
    void Seek(double seconds);
    void ShowRound(int index, float progress);
    void ShowSteps(float progress);
    void Rewind();

    Show show;
    double elapsed = 0;
    float shownProgress = 0;
    int round = 0;
    bool hasBegun = false;
    bool hasCompleted = false;
    bool isKilled = false;
};

}  // namespace corvane::engine
