/*
 * Turns board entries into tiles with finished text. Tile templates are gathered from the
 * BoardTileTable assets and found by entry type and subtype, while message templates come from the
 * services and stay in one catalogue that the tiles share. SetData looks a tile's text up there,
 * so ReadMessageTemplates has to be answered first, or the text is empty. Interactive tiles then
 * put a player's name into the text, ask the services for it when they have none, and rewrite the
 * label when it arrives.
 */
#include "game/clans/board/BoardItems.h"

#include <map>

#include "game/backend/public/ApiEvent.h"
#include "game/core/localization/Localize.h"

namespace corvane::clans::board {

REGISTER(BoardTileTable);
REGISTER(ClanBoardViewStaticItem);
REGISTER(ClanBoardViewInteractiveItem);

namespace {

constexpr char kTag[] = "ClanBoard";
constexpr const char* kNamePlaceholders[] = {"[Player Name]", "<PlayerName>", "<Player Name>",
                                             "{{PlayerName}}", "{0}"};

/// The services' message templates, read once for the run.
struct MessageCatalogue {
    std::map<std::uint64_t, Json> templates;
    // Set when the read starts, not when it ends, so a second board does not ask again while the
    // answer is on its way.
    bool isAsked = false;
};
MessageCatalogue& Catalogue() {
    static MessageCatalogue catalogue;
    return catalogue;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty text is found at every position, so the loop would not end. ChangeName can pass
    // one, when playerId is empty.
    if (what.empty()) return text;
    // The search goes on behind the inserted text. With "Al" replaced by "Alan", searching from
    // the same place would find the new "Al" again and again.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void BoardTileTable::Check(ContentReport& report) {
    for (const PrefabInfo& tile : tiles) {
        report.Require(tile.prefab.Exists(), "no tile template " + tile.prefab.Path());
    }
}

const std::vector<PrefabInfo>& HouseBoardItemPrefabManager::Prefabs() const {
    // Built at the first call and not changed afterwards, so the pointers from GetPrefabByType
    // stay valid.
    static const std::vector<PrefabInfo> all = [] {
        std::vector<PrefabInfo> rows;
        for (const Ref<BoardTileTable>& table : Resources::LoadAll<BoardTileTable>())
            rows.insert(rows.end(), table->tiles.begin(), table->tiles.end());
        return rows;
    }();
    return all;
}

const PrefabInfo* HouseBoardItemPrefabManager::GetPrefabByType(EntryTypes type,
                                                               unsigned subType) const {
    // Type and subtype must both match. Of duplicate rows the first wins, and null means that no
    // table has such a tile.
    for (const PrefabInfo& info : Prefabs())
        if (info.type == type && info.subType == subType) return &info;
    return nullptr;
}

void ReadMessageTemplates(Action<> ready) {
    auto& catalogue = Catalogue();
    // Only the call that starts the read has its ready run; a later one returns here.
    if (std::exchange(catalogue.isAsked, true)) return;
    const auto event = Resources::Load<backend::ApiEvent>("RetrieveMessagesEvent");
    const auto answered = [ready](bool status, const backend::ApiAnswer& answer) {
        const Json* members = std::get_if<Json>(&answer);
        if (!status || members == nullptr) {
            Catalogue().isAsked = false;  // asked again by the next board
            return;
        }
        for (const Json& each : (*members)["data"].Items())
            Catalogue().templates[static_cast<std::uint64_t>(each["id"].AsInt64())] = each;
        ready();
    };
    // A request that did not go out brings no answer to clear the flag, so it is cleared here;
    // otherwise no later board would ask.
    if (!event || !backend::ApiEventInvoker::Invoke(event, answered).IsOk())
        catalogue.isAsked = false;
}

std::string MessageTemplate(std::uint64_t id) {
    const auto& templates = Catalogue().templates;
    const auto found = templates.find(id);
    // An unknown id gives an empty text, as does any id before the templates have arrived.
    if (found == templates.end()) return {};
    const std::string body = found->second["body"].AsString();
    const std::string key = found->second["localizationKey"].AsString();
    return key.empty() ? body : core::LocalizeOr(key, body);
}

void ClanBoardViewStaticItem::OnInitialize() {
    UI::OnInitialize();
    if (messageLabel) messageText = messageLabel->GetText();
    if (!animator) animator = GetComponent<Animator>();
}

void ClanBoardViewStaticItem::SetData(Ref<ui::UI>, std::uint64_t message, bool react,
                                      bool shouldPlayEntryAnimation, const BoardItem& item) {
    // Set before GetMessage, which looks the text up by messageId.
    messageId = message;
    allowToReact = react;
    RefreshData(item);
    GetMessage();
    RegisterWidget();
    if (!animator) return;
    if (shouldPlayEntryAnimation)
        animator->SetTrigger(IN_TRIGGER);
    else if (animator->HasState(IDEAL_ANIMATION))
        animator->Play(IDEAL_ANIMATION);
}

void ClanBoardViewStaticItem::GetMessage() {
    messageText = MessageTemplate(messageId);
    ShowMessage();
}

void ClanBoardViewStaticItem::ShowMessage() {
    if (messageLabel) messageLabel->SetText(messageText);
}

// Without an animator, or with one that has neither an out trigger nor an out state, the callback
// runs at once; otherwise it is handed over with the trigger. The id is copied first, so the
// callback gets the one held at this call.
void ClanBoardViewStaticItem::Remove(Action<const std::string&> callback) {
    removeCallback = callback;
    const std::string id = Id;
    if (!animator || (!animator->HasTrigger(OUT_TRIGGER) && !animator->HasState(OUT_TRIGGER)))
        return removeCallback(id);
    animator->SetTrigger(OUT_TRIGGER, {this, [this, id] { removeCallback(id); }});
}

void ClanBoardViewInteractiveItem::SetData(Ref<ui::UI> parent, std::uint64_t message, bool react,
                                           bool shouldPlayEntryAnimation, const BoardItem& item) {
    ClanBoardViewStaticItem::SetData(parent, message, react, shouldPlayEntryAnimation, item);
    UpdateMessageOnUI();
    ChangeButtonState(allowToReact ? ui::WidgetState::INTERACTIVE
                                   : ui::WidgetState::NOT_INTERACTIVE);
}

void ClanBoardViewInteractiveItem::GetMessage() {
    ClanBoardViewStaticItem::GetMessage();
    // The base has just put the raw template back into messageText, so the name has to be filled
    // in again.
    ChangeName();
}

void ClanBoardViewInteractiveItem::UpdateMessageOnUI() {
    if (playerName.empty()) FetchName();
    ChangeName();
}

void ClanBoardViewInteractiveItem::FetchName() {
    if (playerId.empty()) return;
    const auto event = Resources::Load<backend::ApiEvent>("GetPlayerInfoEvent");
    // The tile may be gone when the answer comes; the reference lets the callback notice and stop.
    const Ref<ClanBoardViewInteractiveItem> self = RefTo<ClanBoardViewInteractiveItem>(this);
    const auto answered = [self](bool status, const backend::ApiAnswer& answer) {
        const Json* members = std::get_if<Json>(&answer);
        if (!self || !status || members == nullptr || !(*members)["error"].IsNull()) return;
        const std::string name = (*members)["data"]["Name"].AsString();
        if (name.empty()) return;
        self->playerName = name;
        self->ChangeName();
    };
    const auto result = event ? backend::ApiEventInvoker::Invoke(
                                    event, answered, Json::Object({{"playerMasterId", playerId}}))
                              : backend::Result{backend::Result::NotInvoked};
    if (!result.IsOk())
        Log::Info(kTag, Type + ":FetchNameFromAzure => Api not executed " + playerId);
}

// Until the name is known the id stands in for it, which is why the id is replaced too. With id
// "p7", "Hi {0}" first becomes "Hi p7"; once FetchName has brought "Ann", the next call makes it
// "Hi Ann".
void ClanBoardViewInteractiveItem::ChangeName() {
    const std::string name = playerName.empty() ? playerId : playerName;
    std::string text = ReplaceAll(messageText, playerId, name);
    for (const char* placeholder : kNamePlaceholders) text = ReplaceAll(text, placeholder, name);
    messageText = text;
    ShowMessage();
}

void ClanBoardViewInteractiveItem::ShowDisabled(Ref<ui::UIWidget> widget, ui::WidgetState state) {
    if (!widget) return;
    widget->SetState(state);
    // The sprite changes only in a state other than INTERACTIVE, and only when a disabled image is
    // set.
    if (state != ui::WidgetState::INTERACTIVE && disableImage) widget->SetSprite(disableImage);
}

}  // namespace corvane::clans::board
