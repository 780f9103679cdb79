// The board tab of the clan screen: a column of tiles, one for each request to join and each
// entry of the board, oldest at the top. The first time the player comes into a house, the guide
// shows them the board, and the tour ends in a request for superfans.

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "game/clans/board/BoardItems.h"
#include "game/clans/board/BoardWidgets.h"
#include "game/clans/board/ClanBoardDataCache.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanTab.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/ui/SoundChannel.h"

namespace corvane::clans::board {
namespace {

constexpr char kTag[] = "ClanBoardView";
constexpr float kScrollSeconds = 2;
/// The tour's lessons stand over the clan screen.
const flow::Event kTourEvent{"StartClanBoardTour"};

ClanBoardDataCache& Cache() { return ClanBoardDataCache::Me(); }

}  // namespace

// Data reaches the tiles by two paths. A fetch ends in DataRetrievedInCacheSignal, on which
// DataReadyToUse brings the whole column in line with the cache. Other code, such as whatever
// posts an entry, adds or removes single tiles through IBoardTiles, for which the view is
// registered while it is enabled. A removal takes two steps: RemoveTile drops the entry from the
// board, and the tile then calls back to RemoveItemFromViewAndData to leave the column.
class ClanBoardView : public ui::UI, public IBoardTiles {
    COMPONENT(ClanBoardView, UI, refreshButton, scrollView, boardContentView, loadingIndicator,
              messageObject, errorNote, errorText, btnErrorOk, answerRequest, questChangeTab)

public:
    // A tile that already shows the id is refreshed in place, so the same item may be passed again
    // without doubling. The returned id is that of the tile; an empty one means that no tile could
    // be made.
    std::string AddNewTileInUI(const BoardItem& item, bool allowReactButton,
                               bool shouldScroll) override {
        const std::string& id = IdOf(item);
        for (const auto& tile : viewItems) {
            if (tile && tile->Id == id) {
                tile->RefreshData(item);
                return id;
            }
        }
        const PrefabInfo* rule = Rule(item);
        if (!rule) {
            Log::Info(kTag, "Does not found prefab for the data id: " + id);
            return {};
        }
        if (!rule->prefab.Exists()) {
            Log::Info(kTag, "UI Tile Prefab not assigned for Data id: " + id);
            return {};
        }
        // The caller's permission counts for join requests alone; the other kinds of item keep
        // their buttons working whatever was passed.
        const bool react = std::holds_alternative<ClanJoinInvite>(item) ? allowReactButton : true;
        Ref<ClanBoardViewStaticItem> tile = rule->prefab.Instantiate(boardContentView);
        tile->SetData(RefTo<ui::UI>(this), 0, react, shouldScroll, item);
        viewItems.push_back(tile);
        messageObject->SetActive(false);
        // The first fill stays silent, or a board of twenty entries would play the sound twenty
        // times. A tile posted with shouldScroll is heard even before that fill.
        if (hasFilled || shouldScroll) Sound("board-pin");
        if (shouldScroll) {
            // The older requests are looked up in the cache's data, so this runs before the cache
            // is reset.
            RemovePreviousRequest(item);
            Cache().Reset();
            ScrollToBottom();
        }
        return tile->Id;
    }

    void RemoveATile(const std::string& entryId) override { RemoveTile(entryId); }

private:
    static void Sound(const char* name) {
        ui::SoundChannel::PlaySound(ui::kSfxGroup, Resources::Load<AudioClip>(name));
    }

    /// A request to join that has been answered leaves with a chord.
    void OnAnswered(const std::string& entryId) {
        Sound("board-answer");
        RemoveTile(entryId);
    }

    // An id without a tile changes nothing, not even the board's data.
    void RemoveTile(const std::string& entryId) {
        const auto tile = Find(entryId);
        if (!tile) return;
        Board()->RemoveById(tile->Id);
        // The tile stays in viewItems until it calls back, so Find still returns it up to then.
        tile->Remove({this, &ClanBoardView::RemoveItemFromViewAndData});
    }

    void OnInitialize() override {
        UI::OnInitialize();
        // The search begins at the parent object, so that it cannot end at this view itself.
        // Without a parent the reference stays empty, and ReactOnChildButtonClick ignores the
        // change of tab.
        parentUi =
            Object()->Parent() ? Object()->Parent()->GetComponentInParent<ui::UI>() : Ref<ui::UI>();
        errorNote->SetActive(false);
        // The controller reports back in three ways: a failure opens the error note, the start and
        // end of a call move the busy count, and an answered request takes its tile away.
        joinRequests = std::make_unique<JoinRequestInviteController>(
            Action<const ClanAnswer&>(this, &ClanBoardView::ShowErrorPopup),
            Action<int>(this, &ClanBoardView::Busy),
            Action<const std::string&>(this, &ClanBoardView::OnAnswered));
    }

    void OnEnable() override {
        UI::OnEnable();
        // Listening first: a fetch refused at once answers inside the call.
        Subscribe(&ClanBoardView::OnDataCached);
        Subscribe(&ClanBoardView::ReactOnChildButtonClick);
        Subscribe<ClanJoinPopupClosedSignal>(&ClanBoardView::OnJoinPopupClosed);
        // The empty deleter makes this a loan: the resolver holds a pointer to the view but
        // doesn't own it. That is why both OnDisable and OnDestroy must take the registration
        // back.
        DependencyResolver::Register<IBoardTiles>(
            std::shared_ptr<IBoardTiles>(static_cast<IBoardTiles*>(this), [](IBoardTiles*) {}));
        // Counted before the fetch, because an answer given inside the call would otherwise take
        // its one away first, be clamped at zero, and leave the indicator on.
        Busy(+1);
        // The templates and the board are read independently. Tiles made before the templates
        // arrive get their text again in OnTemplatesRead.
        ReadMessageTemplates({this, &ClanBoardView::OnTemplatesRead});
        Cache().Fetch();
    }

    void OnDisable() override {
        // Another view may have registered itself since; its registration must stay.
        if (BoardTiles() == this) DependencyResolver::Unregister<IBoardTiles>();
        isTourDue = false;
        // The count is dropped whole instead of waiting for open answers. One that still comes is
        // held at zero by Busy.
        busy = 0;
        loadingIndicator->SetActive(false);
        UI::OnDisable();
    }

    void OnDestroy() override {
        if (BoardTiles() == this) DependencyResolver::Unregister<IBoardTiles>();
        UI::OnDestroy();
    }

    void OnTemplatesRead() {
        for (const auto& tile : viewItems)
            if (tile) tile->GetMessage();
    }

    /// The welcome into a house has closed: the tour comes once the board has been read anew.
    void OnJoinPopupClosed() {
        if (ClanSystem::Me().Data().isHouseBoardFTUEComplete) return;
        isTourDue = true;
        Busy(+1);
        Cache().Fetch();
    }

    void StartTour() {
        // The flag is cleared as it is read, so one welcome starts at most one tour, however many
        // fetches end afterwards.
        if (!std::exchange(isTourDue, false)) return;
        core::CoroutineScheduler::RunInNextFrame(
            {this, [] { flow::Raise(clans::kClansState, kTourEvent); }});
    }

    void OnDataCached(const backend::DataRetrievedInCacheSignal& signal) {
        // The signal carries the name of the cache it speaks for; those of other caches are passed
        // over.
        if (signal.System == ClanBoardDataCache::SYSTEM_NAME) DataReadyToUse();
    }

    // Runs after each read of the board. Known tiles are refreshed, new ones appended, and then
    // those without an entry or above the limit leave. Both ways out take one from the busy count
    // and start a tour that is due.
    void DataReadyToUse() {
        auto& cache = Cache();
        if (cache.Data().empty()) {
            messageObject->SetActive(true);
            Busy(-1);
            return StartTour();
        }
        messageObject->SetActive(false);
        auto& clans = ClanSystem::Me();
        // The tiles belong to another house. The list is emptied before they are destroyed, so
        // that nothing called meanwhile finds a tile of the old house in it.
        if (clans.Data().clanId != lastClanId) {
            for (const auto& tile : std::exchange(viewItems, {}))
                if (tile) DestroyImmediate(tile->Object());
        }
        const RoleActionInfo* role = clans.Role(clans.RoleId());
        // Role gives null while the roles have not been read or the id is unknown; the player may
        // then not answer requests.
        const bool mayAnswer = role && role->May(answerRequest);
        Log::Info(kTag, Format("Board Ready To Populate, Count is: {0}", cache.Count()));
        const std::string seen = clans.Data().ctaInfo.lastMessageId;
        std::string last;
        // A copy, so that the loop doesn't depend on the cache's own list staying unchanged while
        // tiles are made.
        const std::vector<BoardItem> items = cache.Data();
        for (const BoardItem& item : items) last = AddNewTileInUI(item, mayAnswer, false);
        RemoveOldMessage();
        RemoveExtraMessages();
        lastClanId = clans.Data().clanId;
        // Written only when the last item differs from the one noted before this fill, so a
        // refresh that brings nothing new costs no save.
        if (last != seen) {
            clans.Data().ctaInfo.lastMessageId = last;
            clans.SaveData();
        }
        ScrollToBottom();
        cache.Reset();
        Busy(-1);
        hasFilled = true;
        StartTour();
    }

    const PrefabInfo* Rule(const BoardItem& item) const {
        const HouseBoardItemPrefabManager prefabs;
        // A join request has no entry type of its own, so it is looked up under None with its
        // invite type as the second key.
        if (const auto* invite = std::get_if<ClanJoinInvite>(&item))
            return prefabs.GetPrefabByType(EntryTypes::None, static_cast<unsigned>(invite->Type));
        if (const auto* request = std::get_if<BoardRequest>(&item))
            return prefabs.GetPrefabByType(request->Type,
                                           static_cast<unsigned>(request->RequestType));
        if (const auto* gift = std::get_if<BoardGiftOrReward>(&item))
            return prefabs.GetPrefabByType(gift->Type, 0);
        // std::get throws for an alternative that no branch above has taken, so a new kind of
        // BoardItem needs its own branch before this line.
        const auto& message = std::get<BoardMessage>(item);
        return prefabs.GetPrefabByType(message.Type,
                                       static_cast<std::uint32_t>(message.MessageType));
    }

    Ref<ClanBoardViewStaticItem> Find(const std::string& id) const {
        for (const auto& tile : viewItems)
            if (tile && tile->Id == id) return tile;
        return {};
    }

    /// A request just posted takes the place of the player's older ones.
    void RemovePreviousRequest(const BoardItem& item) {
        const auto* request = std::get_if<BoardRequest>(&item);
        if (!request) return;
        // The ids are gathered first, since RemoveATile takes entries off the board and would
        // disturb a loop over its data.
        std::vector<std::string> older;
        for (const BoardItem& held : Cache().Data()) {
            const BoardEntry* entry = EntryOf(held);
            // If a player with request r1 posts r3 of the same type, r1 is gathered. The new r3 is
            // spared by its id, and another player's request by its PlayerId.
            if (entry && entry->Type == request->Type && entry->PlayerId == request->PlayerId &&
                entry->Id != request->Id)
                older.push_back(entry->Id);
        }
        for (const std::string& id : older) RemoveATile(id);
    }

    // The second half of RemoveTile, called by the tile itself. A second call for the same id
    // finds no tile and ends here.
    void RemoveItemFromViewAndData(const std::string& entryId) {
        const auto tile = Find(entryId);
        if (!tile) return;
        Destroy(tile->Object());
        // The newest tile, which may still be the one that leaves.
        auto& clans = ClanSystem::Me();
        // Tiles are appended in the order of the board, so the last live one is the newest.
        const auto newest = std::ranges::find_if(viewItems.rbegin(), viewItems.rend(),
                                                 [](const auto& t) { return bool(t); });
        if (newest != viewItems.rend() && (*newest)->Id != clans.Data().ctaInfo.lastMessageId) {
            clans.Data().ctaInfo.lastMessageId = (*newest)->Id;
            clans.SaveData();
        }
        // References whose tiles have been destroyed elsewhere are swept out as well.
        std::erase_if(viewItems, [&](const auto& t) { return !t || t == tile; });
    }

    /// Tiles whose entries have left the board.
    void RemoveOldMessage() {
        // Gathered first, because the removal may call back and erase from viewItems while the
        // loop still runs over it.
        std::vector<std::string> gone;
        for (const auto& tile : viewItems)
            if (tile && !Cache().GetDataById(tile->Id)) gone.push_back(tile->Id);
        for (const std::string& id : gone) RemoveATile(id);
    }

    /// Above the board's limit, the oldest plain messages leave; nothing else does.
    void RemoveExtraMessages() {
        const std::size_t limit = ClanLiveOpsData::Me()->maxBoardEntryToRead;
        // The sizes are unsigned: without this return, 3 tiles under a limit of 5 would give a
        // huge number instead of -2.
        if (viewItems.size() < limit) return;
        std::size_t extra = viewItems.size() - limit;
        std::vector<std::string> oldest;
        for (const auto& tile : viewItems) {
            if (extra == 0) break;
            // With 53 tiles and a limit of 50, extra is 3. If just two are plain messages, those
            // two go and 51 tiles stay.
            if (tile && tile->Type == "Message") {
                oldest.push_back(tile->Id);
                --extra;
            }
        }
        for (const std::string& id : oldest) RemoveATile(id);
    }

    void ScrollToBottom() {
        // The furthest offset is read when the task runs, not when it is queued, so tiles added in
        // the meantime can count.
        core::CoroutineScheduler::RunInNextFrame(
            {this, [this] { scrollView->GlideTo(scrollView->MaxOffset(), kScrollSeconds); }});
    }

    void ReactOnChildButtonClick(const BoardItemButtonInteractionSignal& signal) {
        if (signal.type == "JoinApplication")
            return joinRequests->JoinApplicationAnswer(signal.id, signal.data, signal.buttons);
        if (signal.type != "ChangeToQuestTab" || !parentUi) return;
        // The quest tab is found by its object's name under the parent screen, and switched on as
        // if its toggle had been pressed.
        if (const auto tab = parentUi->Object()->Find(questChangeTab))
            if (const auto toggle = tab->GetComponent<Toggle>()) toggle->SetIsOn(true);
    }

    void ShowErrorPopup(const ClanAnswer& answer) {
        errorText->SetText(FailureText(answer));
        errorNote->SetActive(true);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == refreshButton) {
            Busy(+1);
            Cache().Fetch();
        } else if (widget == btnErrorOk) {
            errorNote->SetActive(false);
        }
    }

    void Busy(int change) {
        // A count and not a flag, because reads overlap: entering and pressing refresh makes 2,
        // the first answer leaves 1 and the indicator on, the second turns it off. The floor at
        // zero keeps a stray answer from swallowing the next +1.
        busy = std::max(0, busy + change);
        loadingIndicator->SetActive(busy > 0);
    }

    Ref<ui::UIWidget> refreshButton;
    Ref<ScrollView> scrollView;
    Ref<GameObject> boardContentView;
    Ref<GameObject> loadingIndicator;
    Ref<GameObject> messageObject;
    Ref<GameObject> errorNote;
    Ref<Text> errorText;
    Ref<ui::UIWidget> btnErrorOk;
    // Compared as text with the actions of the player's role, so it must match the name that the
    // services use.
    std::string answerRequest = "AnswerJoinRequest";
    std::string questChangeTab = "tabQuests";

    Ref<ui::UI> parentUi;
    std::unique_ptr<JoinRequestInviteController> joinRequests;
    // Oldest first. Entries can be empty once a tile is destroyed, so loops test each reference
    // before using it.
    std::vector<Ref<ClanBoardViewStaticItem>> viewItems;
    // The house whose tiles are in viewItems, as of the last fill that had entries.
    std::string lastClanId;
    int busy = 0;
    bool hasFilled = false;  ///< tiles that come after the first fill are news
    bool isTourDue = false;
};
REGISTER(ClanBoardView);

/// The board's tab opens first on the first visit to a house, for the tour that follows the
/// welcome.
class BoardClanTab : public CountingClanTab {
    COMPONENT(BoardClanTab, CountingClanTab)

    bool OpensFirst() const override {
        const ClanData& data = ClanSystem::Me().Data();
        // Either mark ends it: the tour completed, or the reward for the first join given.
        return !data.isHouseBoardFTUEComplete && !data.IsFirstTimeRewardGiven;
    }

    /// The badge follows every change of the unseen count while the screen lives.
    void OnScreenOpened() override {
        // The event tells of later changes only, so Show is also called at once for the count as
        // it stands.
        if (auto* board = Board()) board->notificationCountChanged.Add(this, &BoardClanTab::Show);
        Show();
    }

    void OnDestroy() override {
        // The board can outlive this tab, and would otherwise go on calling a destroyed object.
        if (auto* board = Board()) board->notificationCountChanged.RemoveAll(this);
        CountingClanTab::OnDestroy();
    }

    void Show() {
        const auto* board = Board();
        ShowCount(board ? board->NotificationCount() : 0);
    }
};
REGISTER(BoardClanTab);

}  // namespace corvane::clans::board
