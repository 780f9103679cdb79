#pragma once

// The board's own tiles: messages, a booster's use, and requests to join the clan, with the
// controller that sends a leader's answer to one.

#include "game/clans/board/BoardItems.h"

namespace corvane::clans::board {

/// A message of the board, with the entry's values in the template's placeholders.
class ClanBoardStaticMessageWidget : public ClanBoardViewStaticItem {
    COMPONENT(ClanBoardStaticMessageWidget, ClanBoardViewStaticItem)

public:
    void RefreshData(const BoardItem& item) override;
    void GetMessage() override;

protected:
    /// Each value of the entry's body, translated when it is a text key, in place of its key.
    void UpdateDynamicValue();

    BoardMessage data;
};

/// A message with a background in the colour that its metadata names.
class ClanBoardMessageWidget : public ClanBoardStaticMessageWidget {
    COMPONENT(ClanBoardMessageWidget, ClanBoardStaticMessageWidget, Optional(backgroundImage))

public:
    void RefreshData(const BoardItem& item) override;

private:
    Ref<Image> backgroundImage;
};

/// A mate used the trophy booster; a tap leads to the clan's quests.
class ClanBoardBoosterUseWidget : public ClanBoardStaticMessageWidget {
    COMPONENT(ClanBoardBoosterUseWidget, ClanBoardStaticMessageWidget, btnTile)

protected:
    void OnClick(Ref<ui::UIWidget> widget) override;

private:
    Ref<ui::UIWidget> btnTile;
};

/// A cook asks to join; members whose role allows it accept or decline.
class ClanBoardApplicationWidget : public ClanBoardViewInteractiveItem {
    COMPONENT(ClanBoardApplicationWidget, ClanBoardViewInteractiveItem, acceptButton, declineButton)

public:
    void SetData(Ref<ui::UI> parentUi, std::uint64_t messageId, bool allowToReact,
                 bool shouldPlayEntryAnimation, const BoardItem& item) override;
    void RefreshData(const BoardItem& item) override;
    void ChangeButtonState(ui::WidgetState state) override;

protected:
    void OnClick(Ref<ui::UIWidget> widget) override;

private:
    void HandleAcceptDeclineButton(Ref<ui::UIWidget> widget);

    Ref<ui::UIWidget> acceptButton;
    Ref<ui::UIWidget> declineButton;
    ClanJoinInvite data;
};

/// Sends a leader's answer to a request to join. Its callbacks outlive the board's screen.
class JoinRequestInviteController {
public:
    /// `errorPopup` shows a failure; `busy` counts a call under way (+1, -1); `entryCallback`
    /// hears the entry that was answered.
    JoinRequestInviteController(Action<const ClanAnswer&> errorPopup, Action<int> busy,
                                Action<const std::string&> entryCallback);

    void JoinApplicationAnswer(const std::string& entryId, const Json& rawData,
                               const std::vector<Ref<ui::UIWidget>>& buttons);

private:
    static void ChangeButtonState(const std::vector<Ref<ui::UIWidget>>& buttons,
                                  ui::WidgetState state);

    Action<const ClanAnswer&> errorPopup;
    Action<int> busy;
    Action<const std::string&> entryCallback;
};

}  // namespace corvane::clans::board
