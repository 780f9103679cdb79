#pragma once

#include "game/core/states/StateManager.h"

namespace corvane::platform {
class BundleHold;
}

namespace corvane::race {

/// The race's bundle, which holds all of its screens.
inline constexpr char kRaceLabel[] = "RE";

/// A state whose screen lives in the race's bundle: entering fetches the bundle if need be (with
/// the download popup) and then shows one copy of the screen; leaving closes it. A fetch that ends
/// after the state was left shows nothing.
class AddressableAssetStateManager : public flow::StateManager {
    COMPONENT(AddressableAssetStateManager, StateManager, popupAssetReference)

public:
    void Enter(const flow::StateEvent& event) override;
    void Exit() override;

protected:
    /// The screen has just been shown.
    virtual void OnPopupShown() {}
    /// Enters as a plain state, fetching and showing nothing: for one that passes straight on.
    void EnterShowingNothing(const flow::StateEvent& event) { StateManager::Enter(event); }

    bool isInCurrentState = false;
    /// The screen template, in the race's bundle.
    std::string popupAssetReference;

private:
    void OnLoaded(int entry);
    /// Nothing would show: the state leaves, once the download's popup over it has gone.
    Routine Leave(int entry);

    /// Counts the entries, so that a late fetch shows nothing on a later one.
    int entries = 0;
    std::shared_ptr<platform::BundleHold> hold;
};

}  // namespace corvane::race
