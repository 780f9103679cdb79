#include <deque>
#include "game/flow/statemachine/StateManager.h"
#include "game/ui/input/GameUIInteractionBlockManager.h"
#include "game/ui/widgets/UIWidget.h"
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

/// Lets a HUD icon's own template be celebrated: poses it and keeps its button from being tapped.
class FeatureUnlockIconUIController : public Component {
    COMPONENT(FeatureUnlockIconUIController, Component, iconPosition, iconRotation, iconScale,
              objectToEnable, objectToDisable)

public:
    void Initialise() {
        GetTransform()->SetPosition(iconPosition);
        GetTransform()->SetRotation(iconRotation);
        GetTransform()->SetScale(iconScale);
        for (const Ref<GameObject>& shown : objectToEnable) shown->SetActive(true);
        for (const Ref<GameObject>& hidden : objectToDisable) hidden->SetActive(false);
        if (const auto widget = GetComponent<ui::UIWidget>())
            widget->SetState(ui::WidgetState::NOT_INTERACTIVE);
    }

private:
    Vec2 iconPosition{0, 0};
    float iconRotation = 0;
    Vec2 iconScale{1, 1};
    std::vector<Ref<GameObject>> objectToEnable;
    std::vector<Ref<GameObject>> objectToDisable;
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
            const auto poser =
                icon.Instantiate(screen->iconParent)->GetComponent<FeatureUnlockIconUIController>();
            if (poser) poser->Initialise();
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
REGISTER(FeatureUnlockIconUIController);
REGISTER(FeatureUnlockUI);
REGISTER(FeatureUnlockStateManager);

}  // namespace corvane::worldmap
