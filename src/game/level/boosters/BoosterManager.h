#pragma once

#include "game/level/boosters/Booster.h"

namespace corvane::level {

/// Owns the live boosters, at most one of a type, and answers every request signal with its
/// notice. Its hidden children are the models that it copies them from.
class BoosterManager : public SceneSingleton<BoosterManager> {
    COMPONENT(BoosterManager, SceneSingleton<BoosterManager>)

public:
    /// Empty if none of this type is live.
    Ref<Booster> TryGet(BoosterTypes type) const;
    bool IsBoosterEnabled(BoosterTypes type) const { return static_cast<bool>(TryGet(type)); }
    bool IsBoosterActivated(BoosterTypes type) const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnEnableBooster(const EnableBoosterSignal& request);
    void OnActivateBooster(const ActivateBoosterSignal& request);
    void OnPauseBooster(const PauseBoosterSignal& request);
    void OnResumeBooster(const ResumeBoosterSignal& request);
    void OnDeactivateBooster(const DeactivateBoosterSignal& request);
    /// Changes a booster's status if it is `from`; empty otherwise.
    Ref<Booster> Advance(BoosterTypes type, BoosterStatus from, BoosterStatus to);
    /// Fires the request for each booster, newest first, and then the notice.
    template <class Request, class Notice>
    void RequestAll();

    std::vector<Ref<Booster>> boosterPrefabList;
    std::vector<Ref<Booster>> enabledBoosterList;
};

}  // namespace corvane::level
