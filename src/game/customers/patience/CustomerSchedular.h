#pragma once

#include "engine/Engine.h"
#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::customers {

/// One patience timer: an end time on the spawn clock, seen as a progress from 1 down to 0.
struct CustomerTimerInfo {
    void CalculateProgress(float now);
    void Resume(float now);
    void SetProgress(float value, float now);
    /// Gives back a share of the whole patience, but never more than all of it.
    void IncreaseEndTime(float share, float now);

    float waitTime = 0;
    float endTime = 0;  ///< stale while it is paused
    Action<float> Progress;
    Action<> DidEnd;
    bool isRunning = true;
    float progress = 1;
};

/// Advances every patience timer of a kitchen while the spawn clock runs.
class CustomerSchedular : public Component {
    COMPONENT(CustomerSchedular, Component, levelScoreData)

public:
    Shared<CustomerTimerInfo> Init(float waitTime, Action<float> progress, Action<> didEnd);
    /// The timer falls silent at once, even in the middle of an update.
    void Remove(const Shared<CustomerTimerInfo>& timer);
    float Now() const { return levelScoreData->customerSpawnTime; }

private:
    void OnEnable() override;
    void Update() override;

    Ref<level::LevelScoreDataSO> levelScoreData;
    std::vector<Shared<CustomerTimerInfo>> timers;
    bool isTimerActive = false;
};

}  // namespace corvane::customers
