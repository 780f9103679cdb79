#include <deque>
#include "game/flow/statemachine/StateManager.h"
#include "game/ui/input/GameUIInteractionBlockManager.h"
#include "game/worldmap/features/FeatureType.h"

namespace corvane::worldmap {

struct IconData {
    FeatureType featureType = FeatureType::None;
    Template<> gameObject;
    FIELDS(featureType, gameObject)
};

/// The icon that each feature is celebrated with. `Common` stands in for one that has none.
class FeatureIconDataSO : public Asset {
    ASSET(FeatureIconDataSO, Asset, featureIconData)

public:
    Template<> GetIconGO(FeatureType feature) const {
        for (const FeatureType wanted : {feature, FeatureType::Common}) {
            const auto found = std::ranges::find(featureIconData, wanted, &IconData::featureType);
            if (found != featureIconData.end()) return found->gameObject;
        }
        return {};
    }

private:
    std::vector<IconData> featureIconData;
};

/// The celebration's screen.
class FeatureUnlockUI : public Component {
    COMPONENT(FeatureUnlockUI, Component, iconParent, animationDuraiton)

public:
    Ref<GameObject> iconParent;
    float animationDuraiton = 2.5f;
};

/// Celebrates the features that ask for it, one after the other.
class FeatureUnlockStateManager : public flow::StateManager {
    COMPONENT(FeatureUnlockStateManager, StateManager, featureIconDataSO)

public:
    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(true);
        const auto screen = Screen<FeatureUnlockUI>();
        if (const auto icon = featureIconDataSO->GetIconGO(requests.front().featureType)) {
            icon.Instantiate(screen->iconParent);
        }
        After(screen->animationDuraiton, [] { flow::Pop(); });
    }

    void Exit() override {
        StopAllRoutines();
        StateManager::Exit();
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(false);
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

    void ShowNext() {
        if (!requests.empty() && !flow::IsStateQueued(State())) flow::Raise("ShowFeatureUnlock");
    }

    Ref<FeatureIconDataSO> featureIconDataSO;
    std::deque<ShowFeatureUnlockAnimation> requests;
};

REGISTER(FeatureIconDataSO);
REGISTER(FeatureUnlockUI);
REGISTER(FeatureUnlockStateManager);

}  // namespace corvane::worldmap
