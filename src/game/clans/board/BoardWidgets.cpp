/*
 * Fills the board's tiles from their items and turns taps on them into signals. `RefreshData`
 * copies an item's record into the tile, and `GetMessage` then builds the text from that copy, so
 * the copy has to be there first. A tap on accept or decline only fires a signal with the entry's
 * id, the answer and both buttons. `JoinRequestInviteController` takes those same three values,
 * sends the answer to the services and reports through its callbacks.
 */
#include "game/clans/board/BoardWidgets.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/clans/board/BoardLiveOps.h"
#include "game/clans/core/ClanSystem.h"
#include "game/core/localization/Localize.h"

namespace corvane::clans::board {

REGISTER(ClanBoardStaticMessageWidget);
REGISTER(ClanBoardMessageWidget);
REGISTER(ClanBoardBoosterUseWidget);
REGISTER(ClanBoardApplicationWidget);

namespace {

constexpr char kTag[] = "ClanBoard";
constexpr char kJoinApplication[] = "JoinApplication";
constexpr char kChangeToQuestTab[] = "ChangeToQuestTab";

}  // namespace

// An item that holds anything but a `BoardMessage` leaves the tile as it was.
void ClanBoardStaticMessageWidget::RefreshData(const BoardItem& item) {
    const auto* message = std::get_if<BoardMessage>(&item);
    if (!message) return;
    data = *message;
    playerId = data.PlayerId;
    messageId = data.MessageId;
    Object()->SetName(data.Id);
    Id = data.Id;
    Type = EnumName(data.Type);
}

// The base goes first, because the values are then written into `messageText` in place.
void ClanBoardStaticMessageWidget::GetMessage() {
    ClanBoardViewStaticItem::GetMessage();
    UpdateDynamicValue();
}

void ClanBoardStaticMessageWidget::UpdateDynamicValue() {
    for (const auto& [key, value] : data.BodyData) {
        // An empty key would be found at every position, and the loop below would never end.
        if (key.empty()) continue;
        // The value is its own fallback, so one that is no text key is shown as it is.
        const std::string shown = core::LocalizeOr(value, value);
        // The search goes on behind the inserted text, so a value may contain its own key. With
        // key "name" and value "name1", "Hi name" becomes "Hi name1" and the next search starts at
        // 8, the end, instead of finding "name" again.
        for (std::size_t at = messageText.find(key); at != std::string::npos;
             at = messageText.find(key, at + shown.size()))
            messageText.replace(at, key.size(), shown);
    }
    ShowMessage();
}

// The base fills `data`, whose metadata is read here. Without the colour key, or with a value that
// is no number, the image keeps its colour; "-1" gives the negative one.
void ClanBoardMessageWidget::RefreshData(const BoardItem& item) {
    ClanBoardStaticMessageWidget::RefreshData(item);
    const auto liveOps = BoardLiveOps::Me();
    const auto colour = data.MetaData.find(liveOps->backgroundColorKey);
    if (colour == data.MetaData.end() || !backgroundImage) return;
    if (const auto type = ParseInt(colour->second))
        backgroundImage->SetColor(liveOps->GetColorByType(*type));
}

void ClanBoardBoosterUseWidget::OnClick(Ref<ui::UIWidget> widget) {
    if (widget != btnTile) return;
    Fire(BoardItemButtonInteractionSignal{kChangeToQuestTab, Id, {}, {}});
}

// The caller's message id is dropped: a request names no template itself, so all of them use the
// one from the settings.
void ClanBoardApplicationWidget::SetData(Ref<ui::UI> parent, std::uint64_t, bool react,
                                         bool shouldPlayEntryAnimation, const BoardItem& item) {
    ClanBoardViewInteractiveItem::SetData(parent, BoardLiveOps::Me()->joinRequestMsgId, react,
                                          shouldPlayEntryAnimation, item);
}

void ClanBoardApplicationWidget::RefreshData(const BoardItem& item) {
    const auto* invite = std::get_if<ClanJoinInvite>(&item);
    if (!invite) return;
    data = *invite;
    playerId = data.PlayerId;
    playerName = data.PlayerName;
    Object()->SetName(data.Id);
    Id = data.Id;
    Type = "Request";
}

void ClanBoardApplicationWidget::ChangeButtonState(ui::WidgetState state) {
    ShowDisabled(acceptButton, state);
    ShowDisabled(declineButton, state);
}

// A tap on `infoButton` also reaches the handler below, which ignores it.
void ClanBoardApplicationWidget::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == infoButton) Log::Info(kTag, "Join Application Information");
    HandleAcceptDeclineButton(widget);
}

void ClanBoardApplicationWidget::HandleAcceptDeclineButton(Ref<ui::UIWidget> widget) {
    if (widget != acceptButton && widget != declineButton) return;
    const bool accepts = widget == acceptButton;
    const int answer =
        static_cast<int>(accepts ? RequestResponses::Accepted : RequestResponses::Declined);
    // Both buttons go along, so that whoever handles the answer can lock the pair and not just the
    // one tapped.
    Fire(BoardItemButtonInteractionSignal{
        kJoinApplication, Id, Json(answer), {acceptButton, declineButton}});
    // Records the tap itself, whatever becomes of the request.
    Fire(analytics::ButtonClickValues{{attributeClan, attribute1, accepts ? "accept" : "decline"},
                                      {}});
}

JoinRequestInviteController::JoinRequestInviteController(Action<const ClanAnswer&> errorPopup,
                                                         Action<int> busy,
                                                         Action<const std::string&> entryCallback)
    : errorPopup(errorPopup), busy(busy), entryCallback(entryCallback) {}

// Locks the buttons, raises the busy count and sends the answer. `entryCallback` hears the id only
// when the services accept it; a refusal goes to `errorPopup`.
void JoinRequestInviteController::JoinApplicationAnswer(
    const std::string& entryId, const Json& rawData,
    const std::vector<Ref<ui::UIWidget>>& buttons) {
    // The answer may come as an integer or as text, so 1 and "1" give the same response.
    const auto response = rawData.IsInteger()
                              ? std::optional(rawData.AsInt())
                              : ParseInt(rawData.IsString() ? rawData.AsString() : rawData.Dump());
    // Returns before the buttons are locked and the count is raised, so there is nothing to undo.
    if (!response) {
        ClanAnswer invalid;
        invalid.message =
            backend::GetMessageForError(backend::Result{backend::Result::InvalidInputData});
        return errorPopup(invalid);
    }
    // Done before the call, so that a second tap cannot send another answer while this one is
    // under way.
    ChangeButtonState(buttons, ui::WidgetState::NOT_INTERACTIVE);
    busy(+1);
    const Json payload = Json::Object({{"joinRequestId", entryId}, {"response", *response}});
    // Local copies, because `[=]` would capture `this` for the members, and the answer may come
    // after the controller is gone.
    const auto errorShown = errorPopup;
    const auto counted = busy;
    const auto answered = entryCallback;
    const backend::Result result = ClanSystem::Call(
        ClanApiEvents::Me()->answerRequest, payload, [=](const ClanAnswer& answer) {
            ChangeButtonState(buttons, ui::WidgetState::INTERACTIVE);
            counted(-1);
            if (answer.ok) return answered(entryId);
            Log::Warning(kTag,
                         "JoinRequestInviteController:ApplicationResponseCallback => "
                         "Status: Fail, Res: " +
                             answer.error);
            errorShown(answer);
        });
    // The call did not start: the count raised above is taken back, and the error is put into a
    // `ClanAnswer` so that the popup gets it in the same form as a refusal by the services.
    if (result.IsOk()) return;
    Log::Error(kTag,
               "JoinRequestInviteController:JoinApplicationAnswer => Join Application "
               "response did not execute due to Error Code: " +
                   result.Name());
    busy(-1);
    ClanAnswer refused;
    refused.error = result.Name();
    refused.message = backend::GetMessageForError(result);
    errorPopup(refused);
}

// Static, so the answer's callback can use it without the controller. Null buttons are skipped.
void JoinRequestInviteController::ChangeButtonState(const std::vector<Ref<ui::UIWidget>>& buttons,
                                                    ui::WidgetState state) {
    for (const auto& button : buttons)
        if (button) button->SetState(state);
}

}  // namespace corvane::clans::board
