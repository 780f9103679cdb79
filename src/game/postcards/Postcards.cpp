// A postcard for every won level: it arrives between the win and the win screen, the map shows
// it once by itself, and the HUD's postcard button shows the album at any time.

#include "game/core/Core.h"
#include "game/flow/public/AutoPopupStep.h"
#include "game/flow/public/StateEvent.h"
#include "game/level/public/LevelStatus.h"
#include "game/level/public/LevelWonStep.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::postcards {
namespace {

class PostcardBox : public Singleton<PostcardBox> {
public:
    PostcardBox() { SignalManager::Subscribe(this, &PostcardBox::OnLevelStatus); }

    void OnLevelStatus(const level::UpdateLevelStatusSignal& status) {
        if (status.status == level::GameLevelStatus::Win &&
            status.mode == level::LevelMode::Normal) {
            hasArrived = true;
        }
    }

    bool hasArrived = false;
    bool isNew = false;
};

const persistence::GameModule module({.name = "Postcards",
                                      .forceResolve = [] { PostcardBox::Me(); }});

const level::LevelWonStep onWin("Postcard", [] {
    auto& box = PostcardBox::Me();
    if (!std::exchange(box.hasArrived, false)) return false;
    box.isNew = true;
    flow::Raise("ShowNewPostcard");
    return true;
});

const flow::AutoPopupStep onMap("PostcardAlbum", [](flow::WorldMapStateManager&) {
    if (!std::exchange(PostcardBox::Me().isNew, false)) return flow::AutoPopupResult::Pass;
    flow::Raise("OpenPostcards");
    return flow::AutoPopupResult::Shown;
});

}  // namespace
}  // namespace corvane::postcards
