/*
 * Turns request signals into status changes on the live boosters, and fires a notice after each
 * change that took place. An enable request copies a model into enabledBoosterList. Activate,
 * pause and resume go through Advance, which refuses a booster in the wrong status, while a
 * deactivation accepts any status, unlists the booster and destroys it. The requests for all
 * boosters are split into single ones, so the same checks apply to both.
 */
#include "game/level/boosters/BoosterManager.h"

#include <ranges>

#include "game/core/ui/SoundSignals.h"

namespace corvane::level {

REGISTER(BoosterManager);

namespace {

Ref<Booster> Find(const std::vector<Ref<Booster>>& boosters, BoosterTypes type) {
    for (const auto& booster : boosters) {
        if (booster->BoosterType() == type) return booster;
    }
    return nullptr;
}

}  // namespace

template <class Request, class Notice>
void BoosterManager::RequestAll() {
    // The types are copied before firing, because a deactivation erases from enabledBoosterList
    // and would upset a loop over it. With A, B and C enabled in that order, requests go out for
    // C, B, A. The closing notice is fired even if the list is empty or a request was refused.
    std::vector<BoosterTypes> types;
    for (const auto& booster : enabledBoosterList) types.push_back(booster->BoosterType());
    for (const BoosterTypes type : types | std::views::reverse) Fire(Request{{type}});
    Fire<Notice>();
}

void BoosterManager::Awake() {
    SceneSingleton::Awake();
    boosterPrefabList = GetComponentsInChildren<Booster>(true);
}

void BoosterManager::OnEnable() {
    Subscribe(&BoosterManager::OnEnableBooster);
    Subscribe(&BoosterManager::OnActivateBooster);
    Subscribe(&BoosterManager::OnPauseBooster);
    Subscribe(&BoosterManager::OnResumeBooster);
    Subscribe(&BoosterManager::OnDeactivateBooster);
    Subscribe<ActivateAllBoosterSignal>(
        &BoosterManager::RequestAll<ActivateBoosterSignal, ActivatedAllBoosterSignal>);
    Subscribe<PauseAllBoosterSignal>(
        &BoosterManager::RequestAll<PauseBoosterSignal, PausedAllBoosterSignal>);
    Subscribe<ResumeAllBoosterSignal>(
        &BoosterManager::RequestAll<ResumeBoosterSignal, ResumedAllBoosterSignal>);
    Subscribe<DeactivateAllBoosterSignal>(
        &BoosterManager::RequestAll<DeactivateBoosterSignal, DeactivatedAllBoosterSignal>);
    Subscribe<BoosterEnabledQuery>(
        [this](BoosterEnabledQuery& query) { query.isEnabled = IsBoosterEnabled(query.type); });
}

Ref<Booster> BoosterManager::TryGet(BoosterTypes type) const {
    return Find(enabledBoosterList, type);
}

bool BoosterManager::IsBoosterActivated(BoosterTypes type) const {
    const auto booster = TryGet(type);
    return booster && booster->Status() == BoosterStatus::Activated;
}

Ref<Booster> BoosterManager::Advance(BoosterTypes type, BoosterStatus from, BoosterStatus to) {
    const auto booster = TryGet(type);
    // A repeated request stops here: a second activation finds Activated instead of Enabled and
    // gets null, so no second notice goes out and the stock is charged once.
    if (!booster || booster->Status() != from) return nullptr;
    booster->boosterStatus = to;
    return booster;
}

void BoosterManager::OnEnableBooster(const EnableBoosterSignal& request) {
    const BoosterTypes type = request.BoosterType;
    const auto model = Find(boosterPrefabList, type);
    if (!model || TryGet(type)) return;
    const Ref<Booster> booster = Instantiate(model, this);
    booster->Object()->SetActive(true);
    // Listing the booster and setting isFree must come before Enable, which may request activation
    // at once, as PatienceBooster does. That request looks the booster up in this list, and its
    // notice carries isFree, which decides whether the stock is charged.
    enabledBoosterList.push_back(booster);
    booster->isFree = request.isFree;
    booster->Enable();
    Fire(EnabledBoosterSignal{{type, request.isFree}});
}

void BoosterManager::OnActivateBooster(const ActivateBoosterSignal& request) {
    const BoosterTypes type = request.BoosterType;
    const auto booster = Advance(type, BoosterStatus::Enabled, BoosterStatus::Activated);
    if (!booster) return;
    booster->Activate();
    Fire(ActivatedBoosterSignal{{type, booster->IsFree()}});
}

void BoosterManager::OnPauseBooster(const PauseBoosterSignal& request) {
    if (!Advance(request.BoosterType, BoosterStatus::Activated, BoosterStatus::Paused)) return;
    Fire(PausedBoosterSignal{{request.BoosterType}});
    ui::SFXSoundPauseSignal::Get()->Invoke({true});
}

void BoosterManager::OnResumeBooster(const ResumeBoosterSignal& request) {
    if (!Advance(request.BoosterType, BoosterStatus::Paused, BoosterStatus::Activated)) return;
    Fire(ResumedBoosterSignal{{request.BoosterType}});
    ui::SFXSoundPauseSignal::Get()->Invoke({false});
}

void BoosterManager::OnDeactivateBooster(const DeactivateBoosterSignal& request) {
    const auto booster = TryGet(request.BoosterType);
    if (!booster) return;
    // A level that ends resumes nothing, and the effects must not stay silent.
    if (booster->Status() == BoosterStatus::Paused) ui::SFXSoundPauseSignal::Get()->Invoke({false});
    booster->boosterStatus = BoosterStatus::Deactivated;
    // Unlisted before the notice goes out, so whoever hears it finds the type gone and can enable
    // it anew.
    std::erase(enabledBoosterList, booster);
    booster->Object()->SetActive(false);
    Destroy(booster->Object());
    Fire(DeactivatedBoosterSignal{{request.BoosterType}});
}

}  // namespace corvane::level
