// The clan screen: the player's clan, the search for another, and the tabs of the other parts of
// the clans; the join reward and the welcome; the popups that inspect, create and edit a clan.

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/support/Boundary.h"
#include "engine/support/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/backend/public/DataPrefetch.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/clans/core/ClanPrefetch.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/screens/ClanJoining.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanRows.h"
#include "game/clans/screens/ClanScreenModel.h"
#include "game/clans/screens/ClanSwitchQuestion.h"
#include "game/clans/screens/ClanTab.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"
#include "game/ui/public/BGSoundIdHandler.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::clans {

namespace {

const flow::Event kOpenInfoEvent{"OpenClanInfo"};
const flow::Event kOpenCreateEvent{"OpenClanCreate"};
const flow::Event kOpenEditEvent{"OpenClanEdit"};
constexpr char kEditAction[] = "UpdateClanInfo";

ClanSystem& System() { return ClanSystem::Me(); }

}  // namespace

/// One clan of a search, numbered in the list: its button joins it or asks to, for a player with
/// followers enough, and its View opens the clan's card.
class ClanSearchRow : public Component {
    COMPONENT(ClanSearchRow, Component, emblem, nameText, membersText, trophiesText, btnView,
              Optional(numberText), Optional(minimumText), Optional(btnJoin))

public:
    void Show(const Clan& shown, int number, int maxClanMembers) {
        clan = shown;
        emblem->Show(clan.Emblem);
        nameText->SetText(clan.Name);
        membersText->SetText(Format("{0}/{1}", clan.MemberCount, clan.Capacity(maxClanMembers)));
        trophiesText->SetText(
            std::to_string(clan.GetScore(ClanLiveOpsData::Me()->scoreIdForClanTrophies)));
        if (numberText) numberText->SetText(std::to_string(number));
        if (minimumText) minimumText->SetText(std::to_string(clan.MinRequiredScore));
        // Too few followers: neither joining nor asking; one's own house takes no join.
        const bool qualifies = economy::FollowerCount() >=
                               static_cast<std::uint64_t>(std::max(0, clan.MinRequiredScore));
        clan.CanRequest = qualifies;
        clan.CanJoin = qualifies && clan.Id != System().ClanId();
        if (!btnJoin) return;
        const bool isOpen = clan.Type == ClanTypes::Open;
        canAct = isOpen ? clan.CanJoin : clan.CanRequest;
        btnJoin->SetText(core::Localize(isOpen ? "ClanJoin" : "ClanApply"));
        btnJoin->SetState(canAct ? ui::WidgetState::INTERACTIVE : ui::WidgetState::NOT_INTERACTIVE);
    }

    bool IsView(Ref<ui::UIWidget> widget) const { return widget == btnView; }
    /// Join or Ask, for a player who may.
    bool IsWayIn(Ref<ui::UIWidget> widget) const { return btnJoin && widget == btnJoin && canAct; }
    const Clan& Shown() const { return clan; }

    void OpenCard() const {
        ClanScreenModel::Inspected() = clan;
        flow::Raise(*this, kOpenInfoEvent);
    }

private:
    Ref<ClanEmblemView> emblem;
    Ref<Text> nameText;
    Ref<Text> membersText;
    Ref<Text> trophiesText;
    Ref<ui::UIWidget> btnView;
    Ref<Text> numberText;
    Ref<Text> minimumText;
    Ref<ui::UIWidget> btnJoin;
    Clan clan;
    bool canAct = false;
};
REGISTER(ClanSearchRow);

/// The clan screen. Its first look finds the player's clan, joining one if there is none.
class ClanViewUI : public ui::UI {
    COMPONENT(ClanViewUI, UI, btnClose, tabs, tabMyClan, myClanTab, tabSearch, spinner, myClanPage,
              myClanUnread, card, memberList, memberRow, btnEdit, btnCreate, searchBox, btnSearch,
              searchList, searchRow, searchEmpty, joinPopup, joinTitle, joinClanName, joinEmblem,
              joinReward, joinRewardIcon, joinRewardAmount, btnAccept, errorPopup, errorIcon,
              errorText, btnErrorOk, noInternetIcon, failureIcon, switchQuestion,
              Optional(rewardTrail), rewardTrailDuration)

    void OnInitialize() override {
        joinPopup->SetActive(false);
        errorPopup->SetActive(false);
        switchQuestion->Close();
        spinner->SetActive(false);
        SignalManager::Subscribe<ClanUpdatedSignal>(this, [this] { ShowClan(); });
        // A join from a search, the clan's card or a new clan: read it, greet it, and show it.
        SignalManager::Subscribe<ClanJoinedSignal>(this, [this] {
            if (isOpening) return;
            FetchClan(RefTo<ClanViewUI>(this));
            if (tabSearch->GetComponent<Toggle>()->IsOn()) {
                tabMyClan->GetComponent<Toggle>()->SetIsOnWithoutNotify(true);
            }
            // What the search offered was for the clan left: the next look asks again, for
            // recommendations.
            ClearResults();
            searchBox->SetText("");
        });
        AddTabs();
        tabMyClan->GetComponent<Toggle>()->onValueChanged.Add(this, &ClanViewUI::OnMyClanTab);
        tabSearch->GetComponent<Toggle>()->onValueChanged.Add(this, &ClanViewUI::OnSearchTab);
        // The keyboard's done searches as the button does, for a name that was typed.
        searchBox->onSubmit.Add(this, [this](const std::string& text) {
            if (!text.empty()) Search();
        });
        for (const auto& added : addedTabs) {
            added->OnScreenOpened();
            if (added->OpensFirst()) added->tab->GetComponent<Toggle>()->SetIsOn(true);
        }
        // The back key answers the popup that shows as its button would (the question of the
        // switch with no), and else closes the screen.
        flow::BackButtonManager::AddSelfBackButtonHandler(
            this, {this, [this] { return AnswerBackKey(); }});
        analytics::ZAVEventsManager::TrackEvent("clan_click", {{"clan_id", System().ClanId()}});
        // What waits on a round of the services' answers (trophies to tell, the clan's refresh)
        // goes now, also after a launch that began offline.
        backend::RestartPrefetch();
        Open();
    }

    void OnDestroy() override {
        SignalManager::UnsubscribeAll(this);
        UI::OnDestroy();
    }

    /// The first look, and each return to the clan's tab.
    void Open() {
        auto& data = System().Data();
        data.IsUnlocked = true;
        System().SaveData();
        System().SettlePendingCreate();  // a new clan that the last login could not ask about
        // The last good answers show at once, while the screen asks again; from now on they are
        // fetched ahead.
        PrefetchClanReads(System());
        ShowClan();
        Busy(+1);
        isOpening = true;
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        System().FetchReferenceData([self](const ClanAnswer& answer) {
            if (!self) return;
            self->Busy(-1);
            if (!answer.ok) return self->ShowLookError(answer);
            self->CheckStatus();
        });
    }

    void CheckStatus() {
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        ClanSystem::Send(ClanApiEvents::Me()->status, Json::Object(),
                         [self](const ClanAnswer& answer) {
                             if (!answer.ok) return Failed(self, answer);
                             if (answer.data.AsString() == "Member") return CheckClanId(self);
                             AutoJoin(self);
                         });
    }

    static void AutoJoin(Ref<ClanViewUI> self) {
        // The name is for a clan that the services found, if none has room.
        System().autoJoinNames.GetName([self](const std::string& name) {
            const Json payload = Json::Object({{"clanName", name}, {"location", 1}});
            System().NoteJoinAsked();
            ClanSystem::Send(
                ClanApiEvents::Me()->autoJoin, payload, [self](const ClanAnswer& answer) {
                    const auto group =
                        answer.ok ? TryFromJsonText<GroupInfo>(answer.data.Dump()) : std::nullopt;
                    if (!group || group->groupId.empty()) return Failed(self, answer);
                    // The record takes the clan even if the screen has gone meanwhile.
                    System().OnJoined(group->groupId);
                    FetchClan(self);
                });
        });
    }

    static void CheckClanId(Ref<ClanViewUI> self) {
        ClanSystem::Send(
            ClanApiEvents::Me()->playerInfo, Json::Object(), [self](const ClanAnswer& answer) {
                const auto info =
                    answer.ok ? TryFromJsonText<PlayerClanMembershipInfo>(answer.data.Dump())
                              : std::nullopt;
                if (!info || !info->membershipData) return Failed(self, answer);
                System().OnJoined(info->membershipData->ClanId);
                FetchClan(self);
            });
    }

    static void FetchClan(Ref<ClanViewUI> self) {
        if (self) self->Busy(+1);
        System().FetchClan([self](const ClanAnswer& answer) {
            if (!self) return;
            self->Busy(-1);
            self->isOpening = false;
            if (!answer.ok) return self->ShowLookError(answer);
            self->OnClanDataAvailable();
        });
    }

    void OnClanDataAvailable() {
        ShowClan();
        auto& system = System();
        if (!system.Data().IsFirstTimeRewardGiven) return ShowJoinPopup(true);
        if (!std::exchange(system.switchedToClanId, {}).empty()) ShowJoinPopup(false);
    }

    void ShowClan() {
        const Clan* clan = System().CurrentClan();
        myClanPage->SetActive(clan != nullptr);
        if (!clan) return;
        myClanUnread->SetActive(false);
        const auto liveOps = ClanLiveOpsData::Me();
        card->Show(*clan, System().Data().emblemJson.value_or(liveOps->DefaultEmblemSpriteJson));
        // What the player's role may do, as the services' roles say.
        const RoleActionInfo* role = System().Role(System().RoleId());
        btnEdit->SetActive(role && role->May(kEditAction));
        auto members = System().members;
        SortByTrophies(members, liveOps->scoreIdForPlayerTrophiesInClan);
        // Every answer of the services shows the clan again: the rows stay, and only those
        // missing are built.
        std::erase_if(memberRows, [](const auto& row) { return !row; });
        while (memberRows.size() > members.size()) {
            Destroy(memberRows.back()->Object());
            memberRows.pop_back();
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i == memberRows.size()) {
                memberRows.push_back(memberRow.Instantiate(memberList));
                memberRows.back()->Object()->SetName(Format("member{0}", i));
            }
            memberRows[i]->Show(members[i], static_cast<int>(i) + 1);
        }
    }

    void ShowJoinPopup(bool withReward) {
        const auto liveOps = ClanLiveOpsData::Me();
        isReward = withReward;
        joinPopup->SetActive(true);
        joinTitle->SetText(core::Localize(withReward ? "ClanJoinRewardTitle" : "ClanWelcomeTitle"));
        joinClanName->SetText(
            Replace(core::Localize("ClanJoinName"), "{CLUB NAME}", System().Data().name));
        joinEmblem->Show(System().Data().emblemJson.value_or(liveOps->DefaultEmblemSpriteJson));
        joinReward->SetActive(withReward);
        btnAccept->SetState(ui::WidgetState::INTERACTIVE);
        if (!withReward) return;
        const auto rewards = economy::RewardsOf(liveOps->RewardId);
        if (rewards.empty()) return joinReward->SetActive(false);
        joinRewardIcon->SetSprite(economy::RewardIcon(rewards.front()));
        joinRewardAmount->SetText(economy::RewardQuantityText(rewards.front()));
    }

    void AcceptJoinPopup() {
        if (!joinPopup->IsActive() || isAccepting) return;
        if (!isReward) return CloseJoinPopup();
        isAccepting = true;
        btnAccept->SetState(ui::WidgetState::NOT_INTERACTIVE);
        Fire(analytics::FTUEAnalyticsSignal{"6_wel_reward"});
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        System().CreditJoinReward([self] {
            if (!self) return;
            if (!System().Data().IsFirstTimeRewardGiven) {
                self->isAccepting = false;
                return self->CloseJoinPopup();
            }
            // The gift flies to its counter, and the popup closes once it has arrived.
            self->ShowRewardTrail();
            core::CoroutineScheduler::Schedule({self.Get(),
                                                [self] {
                                                    if (!self) return;
                                                    self->isAccepting = false;
                                                    self->CloseJoinPopup();
                                                }},
                                               self->rewardTrailDuration);
        });
    }

    void ShowRewardTrail() {
        const auto rewards = economy::RewardsOf(ClanLiveOpsData::Me()->RewardId);
        if (rewards.empty() || !rewardTrail) return;
        const char* counter =
            rewards.front().type == economy::RewardType::PremiumCurrency ? "gemsPill"
            : rewards.front().type == economy::RewardType::GrindCurrency ? "coinsPill"
                                                                         : nullptr;
        const Ref<GameObject> pill = counter ? joinPopup->Find(counter) : Ref<GameObject>{};
        if (!pill) return;
        pill->SetActive(true);
        const Ref<ParticleSystem> trail = rewardTrail.Instantiate(joinPopup);
        trail->GetTransform()->SetWorldPosition(joinRewardIcon->GetTransform()->WorldPosition());
        trail->SetSprite(economy::RewardPieceIcon(rewards.front()));
        trail->FlyTo(pill->Find("icon"));
    }

    void CloseJoinPopup() {
        joinPopup->SetActive(false);
        Fire<ClanJoinPopupClosedSignal>();
    }

    /// The tabs of the other parts of the clans: their pages beside the screen's own, and their
    /// tabs in the row, each at its place.
    void AddTabs() {
        for (const std::string& path : ContentIndex::EndingWith(".in-clan-tabs.xml")) {
            const Template<ClanTab> page(path.substr(0, path.rfind('.')));
            Guard(path, [&] {
                const Ref<ClanTab> added = page.Instantiate(myClanTab->Parent());
                if (added && added->tab) addedTabs.push_back(added);
            });
        }
        std::ranges::stable_sort(addedTabs, {},
                                 [](const Ref<ClanTab>& added) { return added->order; });
        for (const auto& added : addedTabs) {
            added->tab->SetParent(tabs);
            added->tab->SetSiblingIndex(added->order);
        }
    }

    void OnMyClanTab(bool isOn) {
        if (isOn && hasOpened) Open();
        hasOpened = true;
    }

    void OnSearchTab(bool isOn) {
        if (isOn && searchRows.empty()) Search();
    }

    void Search() {
        const auto liveOps = ClanLiveOpsData::Me();
        const std::string text = searchBox->GetText();
        const bool recommended = text.empty();
        const Json payload =
            recommended
                ? Json::Object({{"subscriberCount", economy::FollowerCount()}})
                : Json::Object({{"continuesToken", ""},
                                {"maxResult", liveOps->SearchClanMaxResults},
                                {"filterData", Json::Object({{"nameOrId", text}, {"type", -1}})}});
        const auto event =
            recommended ? ClanApiEvents::Me()->recommendations : ClanApiEvents::Me()->search;
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        ClanSystem::Send(event, payload, [self, recommended](const ClanAnswer& answer) {
            if (!self) return;
            // A search that the services failed leaves the clans found before on screen.
            if (!answer.ok) return self->ShowError(answer);
            std::vector<Clan> clans;
            if (recommended) {
                // A clan that two lists hold shows twice; the order is the player's own.
                const auto read = TryFromJsonText<ClanRecommendationOutput>(answer.data.Dump());
                if (read) {
                    for (const auto* list :
                         {&read->fromGlobal, &read->fromWorld, &read->fromLocation})
                        clans.insert(clans.end(), list->begin(), list->end());
                }
                engine::Random::Stream("clans").Shuffle(clans);
            } else {
                clans = TryFromJsonText<std::vector<Clan>>(answer.data.Dump()).value_or(clans);
            }
            self->ShowResults(clans);
        });
    }

    void ClearResults() {
        for (const auto& row : std::exchange(searchRows, {})) {
            if (row) Destroy(row->Object());
        }
    }

    void ShowResults(const std::vector<Clan>& clans) {
        ClearResults();
        const int maxMembers = System().meta ? System().meta->MaxClanMembers : 0;
        int index = 0;
        for (const Clan& clan : clans) {
            searchRows.push_back(searchRow.Instantiate(searchList));
            searchRows.back()->Object()->SetName(Format("clan{0}", index++));
            searchRows.back()->Show(clan, index, maxMembers);
        }
        searchEmpty->SetActive(searchRows.empty());
    }

    bool AnswerBackKey() {
        if (joinPopup->IsActive()) {
            AcceptJoinPopup();
            return true;
        }
        if (switchQuestion->IsAsking()) {
            switchQuestion->Answer(false);
            return true;
        }
        if (!errorPopup->IsActive()) return false;
        CloseError();
        return true;
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return flow::Close(*this);
        if (widget == btnAccept) return AcceptJoinPopup();
        if (widget == btnSearch) return Search();
        if (widget == btnErrorOk) return CloseError();
        if (widget == btnCreate) {
            ClanScreenModel::IsEditing() = false;
            return flow::Raise(*this, kOpenCreateEvent);
        }
        for (const auto& row : searchRows) {
            if (row && row->IsView(widget)) return row->OpenCard();
            if (row && row->IsWayIn(widget)) return TakeWayIn(row->Shown());
        }
        if (widget == btnEdit) {
            ClanScreenModel::IsEditing() = true;
            return flow::Raise(*this, kOpenEditEvent);
        }
    }

    /// Join for an open clan, after the question of the switch; Ask for one that takes requests,
    /// at once.
    void TakeWayIn(const Clan& clan) {
        if (isSending || switchQuestion->IsAsking()) return;
        if (clan.Type != ClanTypes::Open) return Apply(clan);
        chosen = clan;
        const Clan* own = System().CurrentClan();
        if (!own) return Join();
        switchQuestion->Ask(*own, clan, {this, &ClanViewUI::Join});
    }

    void Join() {
        isSending = true;
        Busy(+1);
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        // A join made shows the new clan: the record's change tells the screen.
        SendJoin(chosen.Id, JoinFrom::Search, [self](const ClanAnswer& answer, bool joined) {
            if (!self) return;
            self->isSending = false;
            self->Busy(-1);
            if (!joined && !answer.isLost) self->Refused(answer);
        });
    }

    void Apply(const Clan& clan) {
        isSending = true;
        Busy(+1);
        const Ref<ClanViewUI> self = RefTo<ClanViewUI>(this);
        SendApply(clan.Id, [self](const ClanAnswer& answer) {
            if (!self) return;
            self->isSending = false;
            self->Busy(-1);
            if (!answer.ok) return self->Refused(answer);
            ui::ShowMessage({.title = "ClanAppliedTitle", .message = "ClanApplied"});
        });
    }

    /// A join or a request that could not go out is told on the screen's own error; one that the
    /// services refused, in the message popup. Either way the player stays in the search.
    void Refused(const ClanAnswer& answer) {
        if (IsConnectionFailure(answer)) return ShowError(answer);
        ShowErrorPopup(answer);
    }

    static void Failed(Ref<ClanViewUI> self, const ClanAnswer& answer) {
        if (self) self->ShowLookError(answer);
    }

    /// A look at the clan that failed leaves the screen open on the clan known, its members as
    /// last read; with none known, on a word that the house could not be read. The tabs go on.
    void ShowLookError(const ClanAnswer& answer) {
        isOpening = false;
        myClanUnread->SetActive(System().CurrentClan() == nullptr);
        ShowError(answer);
    }

    /// Read, it leaves the screen as it was: the player goes on, or closes it.
    void ShowError(const ClanAnswer& answer) {
        spinner->SetActive(false);
        busy = 0;
        errorText->SetText(FailureText(answer));
        errorIcon->SetSprite(IsConnectionFailure(answer) ? noInternetIcon : failureIcon);
        errorPopup->SetActive(true);
    }

    void CloseError() { errorPopup->SetActive(false); }

    void Busy(int change) {
        busy = std::max(0, busy + change);
        spinner->SetActive(busy > 0);
    }

    Ref<ui::UIWidget> btnClose;
    Ref<GameObject> tabs;
    Ref<GameObject> tabMyClan;
    Ref<GameObject> myClanTab;
    Ref<GameObject> tabSearch;
    Ref<GameObject> spinner;
    Ref<GameObject> myClanPage;
    Ref<GameObject> myClanUnread;
    Ref<ClanCardView> card;
    Ref<GameObject> memberList;
    Template<ClanMemberRow> memberRow;
    Ref<ui::UIWidget> btnEdit;
    Ref<ui::UIWidget> btnCreate;
    Ref<InputField> searchBox;
    Ref<ui::UIWidget> btnSearch;
    Ref<GameObject> searchList;
    Template<ClanSearchRow> searchRow;
    Ref<GameObject> searchEmpty;
    Ref<GameObject> joinPopup;
    Ref<Text> joinTitle;
    Ref<Text> joinClanName;
    Ref<ClanEmblemView> joinEmblem;
    Ref<GameObject> joinReward;
    Ref<Image> joinRewardIcon;
    Ref<Text> joinRewardAmount;
    Ref<ui::UIWidget> btnAccept;
    Ref<GameObject> errorPopup;
    Ref<Image> errorIcon;
    Ref<Text> errorText;
    Ref<Sprite> noInternetIcon;
    Ref<Sprite> failureIcon;
    Ref<ui::UIWidget> btnErrorOk;
    Ref<ClanSwitchQuestion> switchQuestion;
    Template<ParticleSystem> rewardTrail;
    float rewardTrailDuration = 1.4f;

    std::vector<Ref<ClanTab>> addedTabs;
    std::vector<Ref<ClanMemberRow>> memberRows;
    std::vector<Ref<ClanSearchRow>> searchRows;
    Clan chosen;  ///< the open clan that the question of the switch is about
    int busy = 0;
    bool isSending = false;
    bool isReward = false;
    bool isAccepting = false;
    bool hasOpened = false;
    bool isOpening = false;
};
REGISTER(ClanViewUI);

/// The clan screen's state: the house has a tune of its own while it is open.
class ClansUIStateManager : public flow::StateManager {
    COMPONENT(ClansUIStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        ui::PlayMusic(ui::BGSoundID::ClansBg);
    }

    void Exit() override {
        StateManager::Exit();
        ui::PlayMusic(ui::BGSoundIdHandler::GetLandingScreenBGSoundID());
    }
};
REGISTER(ClansUIStateManager);
REGISTER(ClanTab);
REGISTER(CountingClanTab);

}  // namespace corvane::clans
