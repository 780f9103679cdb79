// The race's screens: a round's start, the main screen with its track, the trophy and reward of
// a won round, a lost round, the end of a race, and the info screen with the rewards of each
// round and place.

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceFlow.h"
#include "game/events/race/RaceLevel.h"
#include "game/events/race/RaceSchedule.h"
#include "game/events/race/RaceStates.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::race {

namespace {

RaceEventDataManager& Manager() { return RaceEventDataManager::Me(); }

// Takes the number counted from 1, so callers add 1 to currentRoundIndex.
std::string RoundTitle(int roundNumber) {
    return core::Localize("RaceRoundTitle", roundNumber,
                          Manager().GetRoundNameForIndex(roundNumber));
}

std::string Place(int position) {
    const int place = position + 1;
    return Ordinal(place);
}

/// Shows the rewards of an id as icons with their amounts, in place of what `row` held.
void ShowRewards(const Ref<GameObject>& row, const Template<>& entry, const std::string& rewardId) {
    // The old icons go first, so the same row can be filled again, as the info screen does at each
    // change of tab.
    for (const auto& child : row->Children()) Destroy(child);
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (reward.type == economy::RewardType::None) continue;
        const auto item = entry.Instantiate(row);
        item->GetComponentInChildren<Image>(true)->SetSprite(economy::RewardIcon(reward));
        item->GetComponentInChildren<Text>(true)->SetText(economy::RewardQuantityText(reward));
    }
}

}  // namespace

/// A round's start: its title, and a word that depends on where the race stands.
class RaceStartUI : public ui::UI {
    COMPONENT(RaceStartUI, UI, descText, roundText)

    void OnInitialize() override {
        RaceEventProgressData& data = RaceEventDataManager::Data();
        const int index = data.currentRoundIndex;
        const int totalRounds = Manager().GetMaxRounds();
        std::string key = "RaceStartRegular";
        // The last rounds are tested first, and the size checks keep short races from losing their
        // intro. With 5 rounds, index 4 is the finale and index 3 the eliminator; with 2 rounds,
        // index 0 is not an eliminator and still reaches the intro branch.
        if (index == totalRounds - 1 && totalRounds > 1) {
            key = "RaceStartFinale";
        } else if (index == totalRounds - 2 && totalRounds > 2) {
            key = "RaceStartEliminator";
        } else if (!data.isIntroPopUpShown) {
            key = "RaceStartIntro";
            // Marks the race as seen. From here on introStep no longer opens it, and
            // CanShowRaceEventEndPopUp may announce its end, so the flag is saved at once.
            data.isIntroPopUpShown = true;
            RaceEventDataManager::Save();
        }
        const RaceEventRoundData* round = Manager().GetCurrentRoundConfigData();
        descText->SetText(core::Localize(key, round ? round->requiredFuel : 0));
        roundText->SetText(RoundTitle(index + 1));
    }

    Ref<Text> descText;
    Ref<Text> roundText;
};
REGISTER(RaceStartUI);

/// One participant's lane: the vehicle drives from the start towards the finish as its fuel grows.
class RaceEventTrack : public Component {
    COMPONENT(RaceEventTrack, Component, trackId, truckObj, truckIcon, fuelCountTxt, playerTxt,
              playerInitialTxt, trophyObjs, lane, truckSpeed, youMarker)

public:
    // Sets the lane up from the current round each time the main screen is enabled. It starts a
    // drive if the score has changed since the last showing, and otherwise puts the vehicle where
    // it belongs. A lane without a participant is left as it is.
    void InitTrack() {
        RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
        const RaceEventRoundData* config = Manager().GetCurrentRoundConfigData();
        if (!round || !config || trackId >= static_cast<int>(round->participantData.size())) return;
        RaceEventParticipantData& p = round->participantData[static_cast<std::size_t>(trackId)];
        // Kept at 1 or more because Fraction divides by it; the label below shows the configured
        // number.
        const std::uint32_t required = std::max(config->requiredFuel, 1u);
        // A drive that is stopped halfway never reaches its own Lift(), so the tap block is lifted
        // here as well.
        moving.Stop();
        hold.Lift();
        resting = Fraction(p.score, required);
        // With no new fuel there is no drive to wait for. The player's lane reports the vehicle as
        // stopped straight away, which lets the main screen make its check for a finished round.
        if (p.score == p.prevScore) {
            Place(Fraction(p.score, required));
            if (trackId == 0) Fire(RaceEventPlayerVehicleAnimEndedSignal{});
        } else {
            moving =
                StartRoutine(Move(Fraction(p.prevScore, required), Fraction(p.score, required)));
            // The drive already has both fractions as arguments, so the score can be marked as
            // shown now, and the next opening does not repeat the drive.
            p.prevScore = p.score;
        }
        // The count is cut at the goal: a score of 120 for a goal of 100 reads 100/100.
        fuelCountTxt->SetText(
            Format("{0}/{1}", std::min(p.score, config->requiredFuel), config->requiredFuel));
        const std::string name = trackId == 0 ? core::Localize("RacePlayerName") : p.userName;
        playerTxt->SetText(name);
        // The player's own letter is their name's, not that of the word that stands for them; a
        // letter may take several bytes.
        const std::u32string letters =
            DecodeUtf8(trackId == 0 ? persistence::profileRecord->playerName : p.userName);
        playerInitialTxt->SetText(letters.empty() ? "" : EncodeUtf8(letters.substr(0, 1)));
        if (youMarker) youMarker->SetActive(trackId == 0);
        if (const auto& vehicles = RaceEventSODataHandler::Me().vehicles) {
            truckIcon->SetSprite(Resources::Load<Sprite>(vehicles->GetSprite(p.truckId)));
        }
        UpdateRacePosition(p);
    }

private:
    static constexpr float kStartMargin = 6;
    static constexpr float kFinishLineWidth = 40;

    static float Fraction(std::uint32_t score, std::uint32_t required) {
        return static_cast<float>(score) / static_cast<float>(required);
    }

    /// Layout gives the lane its width after the first frame, and a vehicle that is not driving
    /// stands where its fuel puts it, even if its drive was cut short.
    void Update() override {
        // While a drive runs, Move alone sets the position; writing `resting` then would pull the
        // vehicle to its goal in the middle of it.
        if (!moving.IsRunning()) Place(resting);
    }

    void Place(float fraction) {
        // From the start of the lane until its front touches the finish line.
        const float width = lane->GetTransform()->Size().x;
        const auto transform = truckObj->GetTransform();
        const float vehicle = transform->Size().x;
        const float f = std::clamp(fraction, 0.f, 1.f);
        // Positions are measured from the middle of the lane. For a lane of 600 and a vehicle of
        // 100, start is -250 + 6 = -244 and finish is 250 - 40 = 210, so half the fuel puts the
        // vehicle at -17. At 210 its front is at 260, which is 40 short of the lane's end.
        const float start = (vehicle - width) / 2 + kStartMargin;
        const float finish = (width - vehicle) / 2 - kFinishLineWidth;
        transform->SetPosition({start + f * (finish - start), transform->Position().y});
    }

    // Drives the vehicle from one fraction to the other after a pause of a second. `to` is the
    // same value as `resting`, so Update carries on from the same spot once the routine has ended.
    Routine Move(float from, float to) {
        // The player's own drive holds taps until it stops.
        if (trackId == 0) hold.Hold();
        Place(from);
        co_await Seconds(1);
        const auto engine = truckIcon->GetComponent<Animator>();
        if (engine) engine->Play("Tremble");
        // Speed is a share of the lane, not of the distance: at 0.5 a drive from 0.2 to 0.7 takes
        // about a second. If the score has fallen, the loop does not run and the vehicle goes
        // straight to its new place.
        for (float t = from; t <= to; t += truckSpeed * static_cast<float>(Clock::DeltaTime())) {
            Place(t);
            co_await NextFrame();
        }
        // Frame steps rarely land exactly on the goal, so the final position is set by itself.
        Place(to);
        if (engine) engine->Play("Idle");
        // Taps are freed before the signal goes out, because its listener may open the reward
        // screen.
        hold.Lift();
        if (trackId == 0) Fire(RaceEventPlayerVehicleAnimEndedSignal{});
    }

    void UpdateRacePosition(RaceEventParticipantData& p) {
        // Places are recalculated before curPosition is read below, as the scores may have changed
        // since the last time.
        Fire(CalculatePlayerPositionSignal{});
        for (std::size_t i = 0; i < trophyObjs.size(); ++i) {
            // A place is only worth its trophy once there is fuel to hold it with.
            trophyObjs[i]->SetActive(static_cast<int>(i) == p.curPosition && p.score > 0);
        }
        // A place newly won among the first three is stamped on.
        const auto place = static_cast<std::size_t>(p.curPosition);
        // The stamp needs a change of place, a trophy for the new place and some fuel. Going from
        // position 4 to 2 with fuel plays it on the third trophy; from 2 to 4 plays nothing when
        // there are three trophies.
        if (p.curPosition != p.prevPosition && place < trophyObjs.size() && p.score > 0) {
            if (const auto stamp = trophyObjs[place]->GetComponent<Animator>())
                stamp->Play("Stamp");
        }
        // The place now counts as seen: the stamp does not repeat at the next opening, and the
        // arrows on the map's icon compare with this value.
        p.prevPosition = p.curPosition;
    }

    // The index into the round's participants, where 0 is the player. Lane 0 alone holds taps
    // during its drive and reports when it has stopped.
    int trackId = 0;
    Ref<GameObject> truckObj;
    Ref<Image> truckIcon;
    Ref<Text> fuelCountTxt;
    Ref<Text> playerTxt;
    Ref<Text> playerInitialTxt;
    std::vector<Ref<GameObject>> trophyObjs;
    Ref<GameObject> lane;
    Ref<GameObject> youMarker;
    /// Share of the lane a second.
    float truckSpeed = 0.5f;
    RoutineHandle moving;
    ui::TapBlock hold;
    // The fraction of the lane that the current score is worth, set by InitTrack and applied by
    // Update whenever no drive is running.
    float resting = 0;
};
REGISTER(RaceEventTrack);

/// The main screen: the round's name and track, and the way to play for fuel.
class RaceMainScreenUI : public ui::UI {
    COMPONENT(RaceMainScreenUI, UI, roundInfoText, btnPlay, timerText)

    void OnInitialize() override {
        roundInfoText->SetText(RoundTitle(RaceEventDataManager::Data().currentRoundIndex + 1));
        Subscribe(&RaceMainScreenUI::OnTimer);
        ShowTime();
    }

    void OnEnable() override {
        UI::OnEnable();
        Fire(CalculatePlayerPositionSignal{});
        // Must be in place before the tracks are set up: the player's lane may fire this signal
        // from within InitTrack, when there is no new fuel to show.
        Subscribe(&RaceMainScreenUI::OnVehicleStopped);
        Subscribe<OnRaceEventMainScreenStateResumed>(&RaceMainScreenUI::OnResumed);
        for (const auto& track : Object()->GetComponentsInChildren<RaceEventTrack>(true)) {
            track->InitTrack();
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnPlay) PlayFromRace(*this);
    }

    void ShowTime() {
        const std::int64_t left =
            RaceEventDataManager::Data().eventEndTime - RaceEventDataManager::Now();
        // Held at 0, so a race whose end has passed reads as zero and not as a negative time.
        timerText->SetText(
            core::GetRemainingTimeIn2digit(static_cast<double>(std::max<std::int64_t>(left, 0))));
    }

    void OnTimer(const RaceTimerSignal& signal) {
        ShowTime();
        if (signal.timerEnded) EventEnd();
    }

    void OnVehicleStopped(const RaceEventPlayerVehicleAnimEndedSignal&) {
        // The check may come to nothing while another state covers the main screen. The flag
        // remembers that the vehicle has stopped, and the next resume makes the check once more.
        canShowRewardScreen = true;
        RoundCheck();
    }

    void OnResumed() {
        if (std::exchange(canShowRewardScreen, false)) RoundCheck();
    }

    /// Once the player's vehicle has stopped: the trophy of a finished round, or the race's end.
    void RoundCheck() {
        isWaitingForAnimation = false;
        // Stops the screen from raising popups while it is not the active state; OnResumed repeats
        // the check.
        if (!flow::IsStateActive(kRaceMainState)) return;
        RaceEventDataManager& manager = Manager();
        const RaceEventRoundProgress* round = manager.CurrentRoundProgress();
        // Positions 0 to 2, the first three places, earn a reward. This comes before the race's
        // end, so a round finished in the last seconds is still rewarded; once the reward is
        // claimed, the same check goes on to the end.
        if (manager.GetPlayerPosition() <= 2 && manager.HasUserCompletedRound() && round &&
            !round->isRewardClaimed) {
            // While the reward is on its way, EventEnd does nothing, so a countdown that runs out
            // meanwhile does not close this screen. The next RoundCheck clears the flag and looks
            // at the end again.
            isWaitingForAnimation = true;
            return flow::Raise(*this, kRaceGiveRewardEvent);
        }
        if (manager.HasEventEnded()) EventEnd();
    }

    void EventEnd() {
        if (isWaitingForAnimation) return;
        // The screen gives up its place before the end event is raised, so the main screen is not
        // left open behind the end of the race.
        flow::Close(*this);
        flow::Raise(*this, kRaceEndEvent);
    }

    Ref<Text> roundInfoText;
    Ref<ui::UIWidget> btnPlay;
    Ref<Text> timerText;
    bool isWaitingForAnimation = false;
    bool canShowRewardScreen = false;
};
REGISTER(RaceMainScreenUI);

/// The trophy of the player's place, and the reward that Continue claims.
class RaceRewardScreenUI : public ui::UI {
    COMPONENT(RaceRewardScreenUI, UI, trophy, roundTxt, rewardDescTxt, rewardsRow, rewardEntry,
              btnContinue, trophySprites)

    void OnInitialize() override {
        RaceEventDataManager& manager = Manager();
        const int position = manager.GetPlayerPosition();
        const int roundNumber = RaceEventDataManager::Data().currentRoundIndex + 1;
        const std::string name = manager.GetRoundNameForIndex(roundNumber);
        if (!trophySprites.empty()) {
            const auto index = static_cast<std::size_t>(
                std::min(position, static_cast<int>(trophySprites.size()) - 1));
            trophy->SetSprite(Resources::Load<Sprite>(trophySprites[index]));
        }
        // First place in an earlier round is a round won, not the race, so the special text needs
        // both conditions.
        const bool isRaceWon = manager.IsFinalRound() && position == 0;
        rewardDescTxt->SetText(isRaceWon ? core::Localize("RaceRewardRaceWon")
                                         : core::Localize("RaceRewardDesc", Place(position), name));
        roundTxt->SetText(RoundTitle(roundNumber));
        ShowRewards(rewardsRow, rewardEntry, manager.RewardForPlayerPosition());
        After(1, {this, [] {
                      ui::PlaySound(ui::SFXSoundID::CrowdCheer);
                      ui::PlaySound(ui::SFXSoundID::RaceWin);
                      ui::PlaySound(ui::SFXSoundID::Fireworks);
                  }});
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != btnContinue) return;
        ui::PlaySound(ui::SFXSoundID::DrumCrash);
        // The reward is claimed by this tap, not by the opening of the screen. Leaving before it
        // keeps the round unclaimed, and wonStep brings the player back.
        ClaimRoundReward(*this);
    }

    Ref<Image> trophy;
    Ref<Text> roundTxt;
    Ref<Text> rewardDescTxt;
    Ref<GameObject> rewardsRow;
    Template<> rewardEntry;
    Ref<ui::UIWidget> btnContinue;
    std::vector<std::string> trophySprites;
};
REGISTER(RaceRewardScreenUI);

/// A lost round.
class RaceLostScreenUI : public ui::UI {
    COMPONENT(RaceLostScreenUI, UI, roundText)

    void OnInitialize() override {
        roundText->SetText(RoundTitle(RaceEventDataManager::Data().currentRoundIndex + 1));
    }

    Ref<Text> roundText;
};
REGISTER(RaceLostScreenUI);

/// The end of a race, and the countdown to the next one.
class RaceEventEndScreenUI : public ui::UI {
    COMPONENT(RaceEventEndScreenUI, UI, descText)

    void OnInitialize() override {
        // An event that ended early was won by the player; otherwise the time ran out.
        descText->SetText(core::Localize(
            RaceEventDataManager::Data().isEventEndedEarly ? "RaceEndWon" : "RaceEndOver"));
        // The label on this screen lives on this countdown: RaceTimerUI with countsToNextRace
        // listens for its ticks. Opening the screen again replaces the countdown and does not add
        // a second one.
        RaceTimer::Me().StartNextEventTimer();
    }

    Ref<Text> descText;
};
REGISTER(RaceEventEndScreenUI);

/// A countdown's label: to the end of the race, or with `countsToNextRace` to the next one.
class RaceTimerUI : public Component {
    COMPONENT(RaceTimerUI, Component, text, countsToNextRace)

    void OnEnable() override {
        // The label listens to just one of the two countdowns, and it works out its first value
        // itself so that it is not blank or out of date until the next tick.
        if (countsToNextRace) {
            Subscribe(&RaceTimerUI::OnNextTick);
            SetTimeUI((Manager().GetNextEventStartDay() - RaceEventDataManager::GetServerTime())
                          .TotalSeconds());
        } else {
            Subscribe(&RaceTimerUI::OnTick);
            SetTimeUI(static_cast<double>(RaceEventDataManager::Data().eventEndTime -
                                          RaceEventDataManager::Now()));
        }
    }

    void OnTick(const RaceTimerSignal& signal) { SetTimeUI(signal.remainingTime.TotalSeconds()); }
    void OnNextTick(const RaceNextEventTimerSignal& signal) {
        SetTimeUI(signal.remainingTime.TotalSeconds());
    }

    void SetTimeUI(double seconds) {
        // A moment that has already passed leaves the text unchanged. The last tick of a countdown
        // carries an empty remaining time, so zero is still shown.
        if (seconds < 0) return;
        text->SetText(core::GetRemainingTimeIn2digit(seconds));
    }

    Ref<Text> text;
    bool countsToNextRace = false;
};
REGISTER(RaceTimerUI);

/// A trophy that shows, in a bubble, the reward of its place in the current round: by itself a
/// moment after it appears, and again at each tap.
class RaceEventRewardTooltipUI : public Component {
    COMPONENT(RaceEventRewardTooltipUI, Component, trophyValue, button, parentTooltip,
              rewardHolderTransform, rewardItemGO, tooltipTime, delayToShowTooltip)

    void Awake() override { ui::HearTaps(*this, {this, &RaceEventRewardTooltipUI::OnTap}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget == button) OnClick();
    }

    // The bubble and its flag are reset together. If the object was switched off with the bubble
    // open, a flag left true would make OnClick ignore the automatic showing and the taps.
    void OnEnable() override {
        parentTooltip->SetActive(false);
        isTooltipShowing = false;
        After(delayToShowTooltip, {this, &RaceEventRewardTooltipUI::OnClick});
    }

    void OnClick() {
        // A tap on an open bubble is ignored and does not lengthen its time: with 3 seconds a
        // showing, a tap after 2 still lets it close at 3.
        if (isTooltipShowing) return;
        if (!isInited) {
            const RaceEventRoundData* round = Manager().GetCurrentRoundConfigData();
            // The trophy counts from 1 and the list from 0, so trophy 3 reads entry 2; 0 or less
            // is treated as the first place.
            const auto place = static_cast<std::size_t>(std::max(trophyValue - 1, 0));
            // Without a reward for this place the bubble stays closed. isInited is still false
            // then, so a later tap tries again.
            if (!round || place >= round->roundReward.size()) return;
            ShowRewards(rewardHolderTransform, rewardItemGO, round->roundReward[place]);
            // The icons are built at the first showing and then reused, so later taps only switch
            // the bubble on and off.
            isInited = true;
        }
        parentTooltip->SetActive(true);
        isTooltipShowing = true;
        After(tooltipTime, {this, [this] {
                                parentTooltip->SetActive(false);
                                isTooltipShowing = false;
                            }});
    }

    /// The place, counted from 1.
    int trophyValue = 1;
    Ref<ui::UIWidget> button;
    Ref<GameObject> parentTooltip;
    Ref<GameObject> rewardHolderTransform;
    Template<> rewardItemGO;
    float tooltipTime = 3;
    float delayToShowTooltip = 1;
    bool isTooltipShowing = false;
    bool isInited = false;
};
REGISTER(RaceEventRewardTooltipUI);

/// The info screen: how the race works, then the rewards of every round and place.
class RaceInfoScreenUI : public ui::UI {
    COMPONENT(RaceInfoScreenUI, UI, leftButton, rightButton, page1, page2, page1Dot, page2Dot,
              tabHolder, tabTemplate, holders, rewardEntry)

    void OnInitialize() override {
        GenerateTabs();
        SwitchPage(1);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == leftButton) return SwitchPage(1);
        if (widget == rightButton) return SwitchPage(2);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // Tabs are stored in the order of their rounds, so the tab at index i stands for round
            // i + 1.
            if (widget->Object() == tabs[i]) return ShowRound(static_cast<int>(i) + 1);
        }
    }

    // Any number but 1 means the second page. Each arrow is visible only on the page it leads away
    // from, so the two are never shown together.
    void SwitchPage(int pageNumber) {
        page1->SetActive(pageNumber == 1);
        page2->SetActive(pageNumber != 1);
        leftButton->Object()->SetActive(pageNumber != 1);
        rightButton->Object()->SetActive(pageNumber == 1);
        page1Dot->SetActive(pageNumber == 1);
        page2Dot->SetActive(pageNumber != 1);
    }

    void GenerateTabs() {
        for (const auto& child : tabHolder->Children()) Destroy(child);
        // The old tabs are destroyed above, so the references to them have to go as well before
        // the list is filled in round order.
        tabs.clear();
        const int rounds = Manager().GetMaxRounds();
        for (int r = 1; r <= rounds; ++r) {
            const auto tab = tabTemplate.Instantiate(tabHolder);
            tab->SetName(Format("raceTab{0}", r));
            tab->GetComponentInChildren<Text>(true)->SetText(core::Localize("RaceTab", r));
            tabs.push_back(tab);
        }
        // Opens at the round being played: index 2 of 5 rounds selects tab 3. The upper limit is
        // kept at 1 or more because std::clamp needs it not to be below the lower one, which
        // matters when there are no rounds.
        ShowRound(
            std::clamp(RaceEventDataManager::Data().currentRoundIndex + 1, 1, std::max(rounds, 1)));
    }

    /// Every place's rewards of a round counted from 1.
    void ShowRound(int roundNumber) {
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const bool isActive = static_cast<int>(i) + 1 == roundNumber;
            tabs[i]->Find("active")->SetActive(isActive);
        }
        const DayWiseRaceEventData* race = Manager().GetCurrentEventData();
        // Without race data there is no round, and the loop below then finds no reward for any
        // place.
        const RaceEventRoundData* round =
            race ? RaceEventRemoteConfig::GetRaceEventDataForRound(roundNumber, *race) : nullptr;
        // Every holder is visited, also those beyond the round's rewards: with 5 holders and 3
        // rewards the last two are still handed to ShowRewards, which clears what the previous tab
        // left in them.
        for (std::size_t place = 0; place < holders.size(); ++place) {
            const bool hasReward = round && place < round->roundReward.size();
            ShowRewards(holders[place], rewardEntry, hasReward ? round->roundReward[place] : "");
        }
    }

    Ref<ui::UIWidget> leftButton;
    Ref<ui::UIWidget> rightButton;
    Ref<GameObject> page1;
    Ref<GameObject> page2;
    Ref<GameObject> page1Dot;
    Ref<GameObject> page2Dot;
    Ref<GameObject> tabHolder;
    Template<> tabTemplate;
    std::vector<Ref<GameObject>> holders;
    Template<> rewardEntry;
    std::vector<Ref<GameObject>> tabs;
};
REGISTER(RaceInfoScreenUI);

}  // namespace corvane::race
