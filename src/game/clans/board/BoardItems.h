#pragma once

// The tiles of the clan board. Each is a small screen of its own, so it hears its own buttons;
// the board view makes one from the template that `BoardTileTable` names for the item's type and
// sub-type.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clans/public/Board.h"
#include "game/core/ui/UI.h"

namespace corvane::clans::board {

class ClanBoardViewStaticItem;

struct PrefabInfo {
    std::string name;
    Template<ClanBoardViewStaticItem> prefab;
    EntryTypes type = EntryTypes::None;
    unsigned subType = 0;
    FIELDS(name, prefab, type, subType)
};

/// Which tile shows which kind of item. Every asset of this type in content adds its rows, so a
/// part of the clans that posts an entry of its own names its tile in its own folder.
class BoardTileTable : public Asset {
    ASSET(BoardTileTable, Asset, tiles)

public:
    void Check(ContentReport& report) override;
    std::vector<PrefabInfo> tiles;
};

/// All the rows of all the tables.
class HouseBoardItemPrefabManager {
public:
    const std::vector<PrefabInfo>& Prefabs() const;
    const PrefabInfo* GetPrefabByType(EntryTypes type, unsigned subType) const;
};

/// A tile that shows a message made from one of the services' message templates.
class ClanBoardViewStaticItem : public ui::UI {
    COMPONENT(ClanBoardViewStaticItem, UI, Optional(messageLabel), Optional(infoButton),
              Optional(animator))

public:
    static constexpr char IN_TRIGGER[] = "Intro";
    static constexpr char OUT_TRIGGER[] = "Outro";
    /// The pose of a tile that comes in without its animation.
    static constexpr char IDEAL_ANIMATION[] = "Idle";

    /// Fills the tile. A `messageId` of 0 leaves the one that the item's own record names.
    virtual void SetData(Ref<ui::UI> parentUi, std::uint64_t messageId, bool allowToReact,
                         bool shouldPlayEntryAnimation, const BoardItem& item);
    /// Takes the item's values: its id, type, sub-type, author.
    virtual void RefreshData(const BoardItem& /*item*/) {}
    /// The template's text, in the player's language.
    virtual void GetMessage();
    /// Leaves with its animation, then `callback` hears the tile's id.
    void Remove(Action<const std::string&> callback);

    std::string Id;
    std::string Type;  ///< "Message", "Information", "Request"

protected:
    void OnInitialize() override;
    virtual void RegisterWidget() {}
    /// Puts `messageText` on the tile.
    void ShowMessage();

    bool allowToReact = false;
    std::string playerId;
    std::string playerName;
    std::uint64_t messageId = 0;
    std::string messageText;
    Ref<Text> messageLabel;
    Ref<ui::UIWidget> infoButton;
    Ref<Animator> animator;

private:
    Action<const std::string&> removeCallback;
};

/// A tile with its author's name and buttons.
class ClanBoardViewInteractiveItem : public ClanBoardViewStaticItem {
    COMPONENT(ClanBoardViewInteractiveItem, ClanBoardViewStaticItem, Optional(disableImage),
              attribute1)

public:
    void SetData(Ref<ui::UI> parentUi, std::uint64_t messageId, bool allowToReact,
                 bool shouldPlayEntryAnimation, const BoardItem& item) override;
    void GetMessage() override;
    virtual void ChangeButtonState(ui::WidgetState /*state*/) {}

protected:
    /// Reads the author's name when the item lacks it, and puts it in.
    void UpdateMessageOnUI();
    /// The name in place of the id and of the template's placeholders.
    void ChangeName();
    /// Draws a widget as not usable now.
    void ShowDisabled(Ref<ui::UIWidget> widget, ui::WidgetState state);

    Ref<Sprite> disableImage;
    std::string attributeClan = "clan";
    std::string attribute1;

private:
    void FetchName();
};

/// The text of message template `id`, in the player's language; empty for one not yet read.
std::string MessageTemplate(std::uint64_t id);
/// Reads the services' message templates once for the run; `ready` when they have come.
void ReadMessageTemplates(Action<> ready);
/// What a board function sends, before it is checked.
Json BoardPayload(BoardFunction function, const Json& customData);

}  // namespace corvane::clans::board
