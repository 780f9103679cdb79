#include "game/events/battlepass/PointCustomers.h"

#include <map>

#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/Levels.h"
#include "game/events/battlepass/BattlePass.h"

namespace corvane::battlepass {

namespace {

int earnedThisLevel = 0;
int lastCredited = 0;

/// Whether this level takes part: an event runs, its last milestone is still ahead, and the level
/// is not a calendar wave.
bool LevelTakesPart() {
    auto& controller = BPController::Me();
    const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
    return controller.FeatureEnabled() && BattlePassProgressData::Me().IsAnyEventActive() &&
           level::CurrentLevelMode() != level::LevelMode::CalendarWave && entry &&
           entry->currentMilestone < controller.TotalMilestoneCount();
}

}  // namespace

PointPicker::PointPicker(int wanted, int customers, std::uint64_t seed)
    : wanted(wanted), customers(customers), random(seed) {}

bool PointPicker::Arrive() {
    // The first and the last two arrivals never carry a point; once every number between is
    // picked there is nothing left to draw, however many were asked for.
    const int pickable = std::max(customers - 2, 0);
    if (static_cast<int>(picked.size()) < std::min(wanted, pickable)) {
        int drawn = random.Range(1, customers - 1);
        while (picked.contains(drawn)) drawn = random.Range(1, customers - 1);
        picked.insert(drawn);
    }
    return picked.contains(++arrivals);
}

int PointsThisLevel() { return earnedThisLevel; }
int LastCreditedPoints() { return lastCredited; }

void CreditLevelPoints() {
    lastCredited = 0;
    const int points = std::exchange(earnedThisLevel, 0);
    if (points <= 0 || !LevelTakesPart()) return;
    BattlePassProgressData::Me().UpdateBPCurrencyEarned(points);
    lastCredited = points;
    Log::Info(kTag, Format("{0} points from the level", points));
}

/// In a level: picks the customers who carry a point, shows it above them while they wait, and
/// counts those served in full.
class BPCustomerView : public Component {
    COMPONENT(BPCustomerView, Component, pointIcon, iconHeight)

    void OnEnable() override {
        earnedThisLevel = 0;
        lastCredited = 0;
        carrying.clear();
        picker.reset();
        if (!LevelTakesPart()) return;
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        picker.emplace(config->totalCustomerWithBPPoints, level::Levels().GetTotalCustomerCount(),
                       engine::Random::Stream("battlepass").Next());
        Subscribe(&BPCustomerView::OnArrived);
        Subscribe(&BPCustomerView::OnLeft);
    }

    void OnArrived(const customers::OnReachOrderPositionCallback& signal) {
        if (!picker || !picker->Arrive()) return;
        Log::Debug(kTag, Format("[BP index={0}", signal.index));
        const Ref<GameObject> icon = pointIcon.Instantiate(Object());
        icon->GetTransform()->SetWorldPosition(signal.orderPosition + Vec2{0, iconHeight});
        if (const Ref<GameObject> earlier = std::exchange(carrying[signal.index], icon)) {
            Destroy(earlier);
        }
    }

    void OnLeft(const customers::OnCustomerFullyServed& signal) {
        const auto found = carrying.find(signal.orderPositionIndex);
        if (found == carrying.end()) return;
        if (signal.status) ++earnedThisLevel;
        if (found->second) Destroy(found->second);
        carrying.erase(found);
    }

    Template<> pointIcon;
    float iconHeight = 260;
    std::optional<PointPicker> picker;
    /// The icon above each spot whose customer carries a point.
    std::map<int, Ref<GameObject>> carrying;
};
REGISTER(BPCustomerView);

/// On the win screen: the points that the level gave the event.
class BPLevelWinScreenView : public Component {
    COMPONENT(BPLevelWinScreenView, Component, amount)

    void OnEnable() override {
        const int points = LastCreditedPoints();
        Object()->SetActive(points > 0);
        amount->SetText(Format("+{0}", points));
    }

    Ref<Text> amount;
};
REGISTER(BPLevelWinScreenView);

/// First on the page of the leave screen that lists what giving up costs: the points that the
/// level has earned so far, which giving up leaves behind.
class BattlePassAtStake : public Component {
    COMPONENT(BattlePassAtStake, Component, pointsText)

    void Awake() override {
        const int points = PointsThisLevel();
        const bool shows = points > 0 && LevelTakesPart();
        Object()->SetActive(shows);
        if (shows) pointsText->SetText(Format("-{0}", points));
    }

    Ref<Text> pointsText;
};
REGISTER(BattlePassAtStake);

}  // namespace corvane::battlepass
