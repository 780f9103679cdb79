/*
 * Queues unlock celebrations and plays them one at a time as a state over the map, and resolves
 * which icon a feature gets. A request is appended and ShowNext raises the state; Enter shows the
 * front request and starts a timer, whose end closes the state; Exit removes that request, calls
 * its callback and posts ShowNext for the rest. The front stays in the queue while it is shown, so
 * Enter and Exit speak of the same request.
 */
#include <algorithm>
#include <deque>
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/worldmap/features/FeatureIconDataSO.h"
#include "game/worldmap/features/FeatureUnlockIconUIController.h"

namespace corvane::worldmap {

const flow::Event kShowUnlockEvent{"ShowFeatureUnlock"};

/// The celebration's screen.
class FeatureUnlockUI : public Component {
    COMPONENT(FeatureUnlockUI, Component, iconParent, animationDuraiton)

public:
    Ref<GameObject> iconParent;
    float animationDuraiton = 2.5f;
};

/// Celebrates the features that ask for it, one after the other.
class FeatureUnlockStateManager : public flow::StateManager {
    COMPONENT(FeatureUnlockStateManager, StateManager)

public:
    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // Entered with nothing to celebrate, it closes again at once.
        if (requests.empty()) return Close();
        hold.Hold();
        const auto screen = Screen<FeatureUnlockUI>();
        if (const auto icon = FeatureIconDataSO::GetIconGO(requests.front().featureType)) {
            const auto poser =
                icon.Instantiate(screen->iconParent)->GetComponent<FeatureUnlockIconUIController>();
            if (poser) poser->Initialise();
        }
        isOver = false;
        After(screen->animationDuraiton, [this] {
            isOver = true;
            CloseIfOver();
        });
    }

    /// A popup raised over the celebration, such as a reward's or a download's, is answered
    /// first: the sheet that swallows taps waits under it.
    void Pause() override {
        StateManager::Pause();
        hold.Lift();
    }

    void Resume() override {
        StateManager::Resume();
        // A timer that ran out under the popup means the state is about to close, so taps are not
        // blocked again.
        if (!isOver) hold.Hold();
        CloseIfOver();
    }

    void Exit() override {
        StopAllRoutines();
        StateManager::Exit();
        hold.Lift();
        if (requests.empty()) return;
        // Copied out because pop_front destroys the request. The callback runs after the pop, so a
        // request it makes joins a queue that no longer holds the finished one.
        const Action<> onComplete = requests.front().onComplete;
        requests.pop_front();
        onComplete();
        Frame::Post({this, &FeatureUnlockStateManager::ShowNext});
    }

private:
    void OnEnable() override { Subscribe(&FeatureUnlockStateManager::OnFeatureUnlock); }

    void OnFeatureUnlock(const ShowFeatureUnlockAnimation& request) {
        requests.push_back(request);
        ShowNext();
    }

    void CloseIfOver() {
        if (isOver) Close();
    }

    /// Celebrated on the map, for the map: never over what covers it.
    void ShowNext() {
        // While the state is queued, the request just waits: Exit comes back here. Without a map
        // it stays in the queue until the next call.
        if (requests.empty() || flow::IsStateQueued(State())) return;
        if (const auto map = flow::WorldMapStateManager::Instance()) map->Raise(kShowUnlockEvent);
    }

    std::deque<ShowFeatureUnlockAnimation> requests;
    bool isOver = false;
    ui::TapBlock hold;
};

REGISTER(FeatureIconDataSO);

Template<> FeatureIconDataSO::GetIconGO(FeatureType feature) {
    const auto files = Resources::LoadAll<FeatureIconDataSO>();
    // The feature is sought in all files before Common is, so its own icon wins even when an
    // earlier file lists Common.
    for (const FeatureType wanted : {feature, FeatureType::Common}) {
        for (const auto& file : files) {
            const auto& icons = file->featureIconData;
            const auto found = std::ranges::find(icons, wanted, &IconData::featureType);
            if (found != icons.end()) return found->gameObject;
        }
    }
    return {};
}

void FeatureIconDataSO::Check(ContentReport& report) {
    const auto files = Resources::LoadAll<FeatureIconDataSO>();
    for (const IconData& icon : featureIconData) {
        // Counts over all files, since features list their icons in their own; the entry being
        // checked counts itself, which makes 1 the right total.
        long count = 0;
        for (const auto& file : files) {
            count +=
                std::ranges::count(file->featureIconData, icon.featureType, &IconData::featureType);
        }
        report.Require(count == 1, Format("{0} has more than one unlock icon", icon.featureType));
    }
}
REGISTER(FeatureUnlockIconUIController);
REGISTER(FeatureUnlockUI);
REGISTER(FeatureUnlockStateManager);

}  // namespace corvane::worldmap
