// The clan's card, from which the player joins or asks to; and the form that creates a clan for
// gems, or lets its leader edit it.

#include <optional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/screens/ClanJoining.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanRows.h"
#include "game/clans/screens/ClanScreenModel.h"
#include "game/clans/screens/ClanSwitchQuestion.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/profile/NameRules.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::clans {

namespace {

ClanSystem& System() { return ClanSystem::Me(); }

// The form raises these and then waits: a chooser writes its choice into ClanScreenModel, and
// ClanChoiceMadeSignal makes the form draw it.
const flow::Event kChooseEmblemEvent{"OpenClanEmblemChoice"};
const flow::Event kChooseLocationEvent{"OpenClanLocationChoice"};

}  // namespace

/// A clan's card: who is in it, and the way in for a player with followers enough.
class ClanInfoPopupUI : public ui::UI {
    COMPONENT(ClanInfoPopupUI, UI, btnClose, card, memberList, memberRow, btnJoin, btnApply,
              appliedText, statusText, switchQuestion)

    void OnInitialize() override {
        // The clan must be in the shared model before this card opens; ClanSearchRow::OpenCard
        // writes it there and only then raises the event.
        const Clan& clan = ClanScreenModel::Inspected();
        card->Show(clan, clan.Emblem);
        // The minimum is clamped to 0 before the cast: a minimum of -1 cast straight to 64
        // unsigned bits would be 18446744073709551615, and nobody would qualify.
        const bool qualifies = economy::FollowerCount() >=
                               static_cast<std::uint64_t>(std::max(0, clan.MinRequiredScore));
        const bool isOwn = clan.Id == System().ClanId();
        // An open clan offers Join and a closed one offers Apply, so the two buttons never show
        // together. CanJoin and CanRequest are those that ClanSearchRow::Show worked out for the
        // copy it put in the model.
        btnJoin->SetActive(clan.Type == ClanTypes::Open && clan.CanJoin && qualifies && !isOwn);
        btnApply->SetActive(clan.Type == ClanTypes::Close && clan.CanRequest && qualifies);
        appliedText->SetActive(false);
        switchQuestion->Close();
        statusText->SetText(core::Localize("ClanErrorScore"));
        // The text is set either way, but shows only to a player with too few followers, who gets
        // neither button.
        statusText->SetActive(!qualifies);
        ShowMembers(clan.Id);
    }

    void ShowMembers(const std::string& clanId) {
        // The answer may come after the card has closed, so the callback holds a Ref and tests it
        // first; a bare this could point to a destroyed card.
        const Ref<ClanInfoPopupUI> self = RefTo<ClanInfoPopupUI>(this);
        ClanSystem::Send(ClanApiEvents::Me()->members, Json::Object({{"clanId", clanId}}),
                         [self](const ClanAnswer& answer) {
                             if (!self) return;
                             if (!answer.ok) return self->ShowFailure(answer);
                             // An answer that doesn't parse as a list of members counts as an
                             // empty one: the card then shows no rows and no error.
                             auto members = TryFromJsonText<std::vector<PlayerClanMembershipInfo>>(
                                                answer.data.Dump())
                                                .value_or(std::vector<PlayerClanMembershipInfo>{});
                             SortByTrophies(members, ClanLiveOpsData::Me()->scoreIdForClanTrophies);
                             // Rows are only added here, never removed, which works because
                             // OnInitialize is the one caller. Names count from 0 and ranks from
                             // 1: member0 has rank 1.
                             for (std::size_t i = 0; i < members.size(); ++i) {
                                 const auto row = self->memberRow.Instantiate(self->memberList);
                                 row->Object()->SetName(Format("member{0}", i));
                                 row->Show(members[i], static_cast<int>(i) + 1);
                             }
                         });
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Close comes before the isSending test, so the player can leave while a call is under
        // way; the callbacks then find self empty. The test below it stops a second tap from
        // sending a second join or request.
        if (widget == btnClose) return flow::Close(*this);
        if (isSending) return;
        if (widget == btnJoin) return AskToSwitch();
        if (widget == btnApply) return Apply();
    }

    /// The player leaves a clan for another: both are shown before it is done.
    void AskToSwitch() {
        // A null clan means that there is nothing to leave, so the join goes out without a
        // question.
        const Clan* own = System().CurrentClan();
        if (!own) return Join();
        // Join is handed over as the callback of the question. Nothing is sent yet, so isSending
        // stays false until Join itself runs.
        switchQuestion->Ask(*own, ClanScreenModel::Inspected(), {this, &ClanInfoPopupUI::Join});
    }

    void Join() {
        // Stays true after a join that was made or lost, since the card closes then; only a
        // refusal sets it back, so that the player may try again.
        isSending = true;
        const Ref<ClanInfoPopupUI> self = RefTo<ClanInfoPopupUI>(this);
        SendJoin(ClanScreenModel::Inspected().Id, JoinFrom::Card,
                 [self](const ClanAnswer& answer, bool joined) {
                     if (!self) return;
                     // Joined, or told that it waits for the services' word.
                     if (joined || answer.isLost) return flow::Close(*self);
                     self->isSending = false;
                     self->ShowFailure(answer);
                 });
    }

    // Sends a request to a closed clan. Unlike Join it keeps the card open afterwards, and swaps
    // the button for the applied text.
    void Apply() {
        isSending = true;
        const Ref<ClanInfoPopupUI> self = RefTo<ClanInfoPopupUI>(this);
        SendApply(ClanScreenModel::Inspected().Id, [self](const ClanAnswer& answer) {
            if (!self) return;
            // Cleared before the outcome is looked at, so both paths free the card's buttons.
            // After a success the Apply button is hidden, which keeps the same card from asking
            // twice.
            self->isSending = false;
            if (!answer.ok) return self->ShowFailure(answer);
            self->btnApply->SetActive(false);
            self->appliedText->SetActive(true);
            ui::ShowMessage({.title = "ClanAppliedTitle", .message = "ClanApplied"});
        });
    }

    /// A failed call of this card is told in the message popup, once for each code: the card
    /// stays open, and a second failure of the same kind says nothing new.
    void ShowFailure(const ClanAnswer& answer) {
        // The numeric fault code names the failure when there is one, and the message's own code
        // does when it is 0.
        const std::string code =
            answer.faultCode != 0 ? std::to_string(answer.faultCode) : answer.message.code;
        // Only the last code is kept: failures 7, 7, 9 show two popups, one for 7 and one for 9.
        // Before the first failure the optional is empty and equals no string, so the first is
        // always shown.
        if (shownCode == code) return;
        shownCode = code;
        ShowErrorPopup(answer);
    }

    Ref<ui::UIWidget> btnClose;
    Ref<ClanCardView> card;
    Ref<GameObject> memberList;
    Template<ClanMemberRow> memberRow;
    Ref<ui::UIWidget> btnJoin;
    Ref<ui::UIWidget> btnApply;
    Ref<GameObject> appliedText;
    Ref<Text> statusText;
    Ref<ClanSwitchQuestion> switchQuestion;
    bool isSending = false;
    std::optional<std::string> shownCode;
};
REGISTER(ClanInfoPopupUI);

/// Makes a clan for gems, or edits the player's own: name, words, emblem, place, who may join.
class ClanCreatePopupUI : public ui::UI {
    COMPONENT(ClanCreatePopupUI, UI, btnClose, titleText, nameBox, nameCount, descriptionBox,
              descriptionCount, maxClanNameLength, maxDescriptionLength, emblem, btnEmblem,
              btnLocation, locationText, btnType, typeText, btnMinimum, minimumText, btnCreate,
              priceText, btnSave, statusText)

    void OnInitialize() override {
        // Both are needed: the flag is set by the clan screen before it opens the form, but
        // without a current clan there is nothing to edit, and the form creates instead. Later
        // code relies on this when it dereferences CurrentClan().
        isEditing = ClanScreenModel::IsEditing() && System().CurrentClan();
        const auto liveOps = ClanLiveOpsData::Me();
        titleText->SetText(core::Localize(isEditing ? "ClanEditTitle" : "ClanCreateTitle"));
        btnCreate->SetActive(!isEditing);
        btnSave->SetActive(isEditing);
        priceText->SetText(std::to_string(liveOps->CreateClanGemCost));
        statusText->SetActive(false);
        // A reference into the shared model, not a copy. It outlives the form, so emblem and
        // location are reset here; otherwise the choices of an earlier form would show up in this
        // one.
        auto& chosen = ClanScreenModel::ChosenEmblem();
        chosen = EmblemObject::Parse(liveOps->DefaultEmblemSpriteJson);
        ClanScreenModel::ChosenLocation() = 1;
        if (isEditing) {
            const Clan& clan = *System().CurrentClan();
            nameBox->SetText(clan.Name);
            descriptionBox->SetText(clan.Description);
            // The default emblem set above stays when the clan's own has no icon.
            if (const auto own = EmblemObject::Parse(clan.Emblem); !own.IconSprite.empty()) {
                chosen = own;
            }
            // The button switches between Open and Close alone, so a clan of any other type is
            // edited as Close.
            type = clan.Type == ClanTypes::Open ? ClanTypes::Open : ClanTypes::Close;
            ClanScreenModel::ChosenLocation() = clan.Location;
            minimum = clan.MinRequiredScore;
        }
        // Emblem and location are chosen on other screens; Show reads both from the model again
        // once a chooser has written them.
        SignalManager::Subscribe<ClanChoiceMadeSignal>(this, [this] { Show(); });
        // These handlers are added after the fields were filled, so they haven't heard of those
        // texts; the call of ShowCounts at the end draws the first counts.
        nameBox->onValueChanged.Add(this, [this](const std::string&) { ShowCounts(); });
        descriptionBox->onValueChanged.Add(this, [this](const std::string&) { ShowCounts(); });
        nameBox->onEndEdit.Add(this, [this](const std::string&) { CheckName(); });
        // The description is replaced by what the filter makes of it when editing ends. It never
        // disables the button, as a bad name does.
        descriptionBox->onEndEdit.Add(this, [this](const std::string& text) {
            descriptionBox->SetText(profanity.AppendProfaneWordsClanDescription(text));
        });
        Show();
        ShowCounts();
        // A new clan's name is checked at once, so Create rests while the name is empty. An edit
        // begins with the clan's present name, and Save is first checked when the player leaves
        // the field.
        if (!isEditing) CheckName();
    }

    /// The characters typed, as 7/20.
    void ShowCounts() {
        const auto count = [](const std::string& text) {
            // Counts UTF-8 characters, not bytes: continuation bytes have the top bits 10 and are
            // skipped. "José" is five bytes, the last two being C3 and A9; C3 & C0 is C0 and
            // counts, A9 & C0 is 80 and doesn't, which gives 4/20.
            return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
        };
        nameCount->SetText(Format("{0}/{1}", count(nameBox->GetText()), maxClanNameLength));
        descriptionCount->SetText(
            Format("{0}/{1}", count(descriptionBox->GetText()), maxDescriptionLength));
    }

    /// No empty name, and none with a bad word in it: the button rests until there is another.
    void CheckName() {
        // Runs when editing of the name ends, not at each key. The emptiness test comes first, so
        // the filter is asked only about a real name, and the result goes to whichever button this
        // mode shows.
        const std::string name = nameBox->GetText();
        const bool fits = !name.empty() && profanity.IsValidName(name);
        const auto state = fits ? ui::WidgetState::INTERACTIVE : ui::WidgetState::NOT_INTERACTIVE;
        (isEditing ? btnSave : btnCreate)->SetState(state);
    }

    void OnDestroy() override {
        // The subscription's handler captures this, so it has to go before the form does; a later
        // ClanChoiceMadeSignal would otherwise call into a destroyed form.
        SignalManager::UnsubscribeAll(this);
        UI::OnDestroy();
    }

    // Draws the choices made so far: emblem and location from the shared model, type and minimum
    // from the form. Name and description are left alone, so what the player typed survives each
    // redraw.
    void Show() {
        emblem->Show(ClanScreenModel::ChosenEmblem());
        locationText->SetText(LocationText(ClanScreenModel::ChosenLocation()));
        typeText->SetText(TypeText(type));
        minimumText->SetText(std::to_string(minimum));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // As on the card, closing works even while a call is out, and all else waits for the
        // answer.
        if (widget == btnClose) return flow::Close(*this);
        if (isSending) return;
        if (widget == btnEmblem) return flow::Raise(*this, kChooseEmblemEvent);
        if (widget == btnLocation) return flow::Raise(*this, kChooseLocationEvent);
        // Type and minimum change in place and fall through to Show at the end. The emblem and
        // location buttons return earlier, as their redraw comes with the chooser's signal.
        if (widget == btnType) type = type == ClanTypes::Open ? ClanTypes::Close : ClanTypes::Open;
        if (widget == btnMinimum) NextMinimum();
        if (widget == btnCreate) return Create();
        if (widget == btnSave) return Save();
        Show();
    }

    // Steps to the next value of the list and wraps at its end. With 0, 100, 500 and a minimum of
    // 100, at becomes 2 and picks 500; from 500 it becomes 3, and 3 % 3 picks 0. A minimum that
    // isn't in the list leaves at on 0 and starts over with the first value.
    void NextMinimum() {
        const auto& list = ClanLiveOpsData::Me()->SubscriberList;
        // Without this an empty list would mean a remainder by zero below.
        if (list.empty()) return;
        std::size_t at = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The loop runs on after a match, so the last of equal values counts: a value listed
            // twice can't hold the player on it.
            if (list[i] == minimum) at = i + 1;
        }
        minimum = list[at % list.size()];
    }

    Json Fields() const {
        // A new clan speaks as the one the player is in.
        const Clan* own = System().CurrentClan();
        // The payload that Create and Save share. The type travels as its number, which Create
        // later reads back from here.
        return Json::Object({{"Name", nameBox->GetText()},
                             {"Description", descriptionBox->GetText()},
                             {"Emblem", ClanScreenModel::ChosenEmblem().ToJson()},
                             {"Type", static_cast<int>(type)},
                             {"MinRequiredScore", minimum},
                             {"Location", ClanScreenModel::ChosenLocation()},
                             {"Language", own ? own->Language : std::string()}});
    }

    void Create() {
        // Asked again at the tap, since CheckName looks only when the form opens to create or when
        // the name's editing ends.
        if (nameBox->GetText().empty()) return Failed(core::Localize("ClanErrorName"));
        isSending = true;
        // Taken before paying and copied into the callback, which needs the clan's type even if
        // the form has gone by then.
        const Json fields = Fields();
        const Ref<ClanCreatePopupUI> self = RefTo<ClanCreatePopupUI>(this);
        // The gems are taken before the call goes out. If that fails, nothing is sent and the form
        // can be used again.
        if (!System().PayForNewClan(ClanLiveOpsData::Me()->CreateClanGemCost)) {
            isSending = false;
            return;
        }
        ClanSystem::Send(
            ClanApiEvents::Me()->create, fields, [self, fields](const ClanAnswer& answer) {
                // A lost answer without a fault code leaves it open whether the clan exists. This
                // case must return before SettleNewClan below, which would hand the gems back.
                if (!answer.ok && answer.isLost && answer.faultCode == 0) {
                    // The services may have made it: the gems wait with the clan until they
                    // say, asked now, at the next login and when the network is back.
                    System().SettlePendingCreate();
                    ui::ShowMessage({.title = "ClanAwaitedTitle", .message = "ClanCreateAwaited"});
                    if (self) flow::Close(*self);
                    return;
                }
                const auto group =
                    answer.ok ? TryFromJsonText<GroupInfo>(answer.data.Dump()) : std::nullopt;
                // Only an answer with a group id counts as a clan made; a refusal, or an answer
                // that doesn't parse, leaves made false.
                const bool made = group && !group->groupId.empty();
                // Made, the gems stay with the clan; not made, they go back, even if the form
                // has gone.
                System().SettleNewClan(made ? group->groupId : std::string());
                if (!made) return CallFailed(self, answer);
                // Told only after the clan is settled, and even if the form has closed, so nothing
                // here reads the form's fields; only the last line needs self.
                Fire(CreateClanSignal{"clan_create", TypeText(ClanTypes(fields["Type"].AsInt()))});
                analytics::ZAVEventsManager::TrackEvent("clan_create",
                                                        {{"clan_id", System().ClanId()}});
                Fire(analytics::SingularEventSignal{analytics::SingularEvents::clan_create});
                if (self) flow::Close(*self);
            });
    }

    void Save() {
        if (nameBox->GetText().empty()) return Failed(core::Localize("ClanErrorName"));
        isSending = true;
        Json fields = Fields();
        // The id tells the services which clan to change; the other fields are those of a new
        // clan. No gems are involved.
        fields["id"] = System().ClanId();
        const Ref<ClanCreatePopupUI> self = RefTo<ClanCreatePopupUI>(this);
        ClanSystem::Send(ClanApiEvents::Me()->update, fields, [self](const ClanAnswer& answer) {
            if (!answer.ok && answer.isLost && answer.faultCode == 0) {
                // The services may have taken the changes: the clan is read again, and shows
                // them if they did.
                ui::ShowMessage({.title = "ClanAwaitedTitle", .message = "ClanEditAwaited"});
                System().RefreshClan();
                if (self) flow::Close(*self);
                return;
            }
            if (!answer.ok) return CallFailed(self, answer);
            // The clan is read again from the services instead of being patched from the form, and
            // that happens even if the form has closed meanwhile.
            System().RefreshClan();
            if (self) flow::Close(*self);
        });
    }

    /// A call that could not go out closes the clan screen once its popup is read; one that the
    /// services refused keeps the form open with what the player typed.
    static void CallFailed(Ref<ClanCreatePopupUI> self, const ClanAnswer& answer) {
        // Static, with the Ref passed in, because the form may be gone when the answer comes; then
        // no popup is shown.
        if (!self) return;
        self->isSending = false;
        if (!IsConnectionFailure(answer)) return ShowErrorPopup(answer);
        // The form can also close while the popup is being read, so self is tested a second time
        // before the event is raised on it.
        ShowErrorPopup(answer, [self] {
            if (self) flow::Raise(*self, flow::kWorldMapEvent);
        });
    }

    // Tells a fault found before any call on the form's own status line, not in a popup.
    void Failed(const std::string& text) {
        isSending = false;
        statusText->SetText(text);
        statusText->SetActive(true);
    }

    Ref<ui::UIWidget> btnClose;
    Ref<Text> titleText;
    Ref<InputField> nameBox;
    Ref<Text> nameCount;
    Ref<InputField> descriptionBox;
    Ref<Text> descriptionCount;
    int maxClanNameLength = 20;
    int maxDescriptionLength = 120;
    Ref<ClanEmblemView> emblem;
    Ref<ui::UIWidget> btnEmblem;
    Ref<ui::UIWidget> btnLocation;
    Ref<Text> locationText;
    Ref<ui::UIWidget> btnType;
    Ref<Text> typeText;
    Ref<ui::UIWidget> btnMinimum;
    Ref<Text> minimumText;
    Ref<ui::UIWidget> btnCreate;
    Ref<Text> priceText;
    Ref<ui::UIWidget> btnSave;
    Ref<Text> statusText;

    profile::PlayerProfanityFilter profanity;
    bool isEditing = false;
    bool isSending = false;
    // Type and minimum live in the form because its own buttons change them; emblem and location
    // live in the model, where the choosers can reach them.
    ClanTypes type = ClanTypes::Open;
    int minimum = 0;
};
REGISTER(ClanCreatePopupUI);

}  // namespace corvane::clans
