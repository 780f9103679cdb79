/*
 * Shares the game's picture through the popup and a simulated share sheet, and checks that only a
 * completed share is announced. Each widget is spawned and given a frame before it is clicked.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/core/social/ShareSignals.h"
#include "game/core/ui/UIWidget.h"
#include "support/Scene.h"

namespace corvane::social {
namespace {

struct Shares : engine::Tracked {
    Shares() {
        SignalManager::Subscribe<ShareCompletedSignal>(this, [this](const auto&) { ++count; });
    }
    int count = 0;
};

Ref<ui::UIWidget> Find(const Ref<GameObject>& root, const char* name) {
    return root->Find(name)->GetComponent<ui::UIWidget>();
}

/// Shares the game's picture from its popup, and answers the sheet with this button.
void ShareAndAnswer(const char* answer) {
    const auto popup = test::Spawn("<SharePopup/>");
    test::Step();
    ASSERT_TRUE(Find(popup, "shareButton")->Click());
    const auto sheet = test::Spawn("<SimulatedShareSheet/>");
    test::Step();
    ASSERT_TRUE(Find(sheet, answer)->Click());
    // Gives the answer a frame to come back before the caller counts.
    test::Step();
}

TEST(Share, OnlyAPictureThatWasSharedCountsAsAShareOfTheGame) {
    const Shares shares;
    ShareAndAnswer("btnClose");
    EXPECT_EQ(shares.count, 0);
    // The picture is written to the cache before the sheet is answered, so it exists even after a
    // cancelled share.
    EXPECT_TRUE(IsPlainFile(Paths::Data() + "/cache/ShareImage.svg"));
    ShareAndAnswer("btnShareMessages");
    EXPECT_EQ(shares.count, 1);
}

}  // namespace
}  // namespace corvane::social
