#pragma once

#include <memory>

#include "game/content/public/DownloadSignals.h"
#include "game/core/states/StateManager.h"
#include "game/events/battlepass/PassLooks.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::battlepass {

/// A state that shows the running event's own screen of one kind.
class BPScreenStateManager : public flow::StateManager {
    COMPONENT(BPScreenStateManager, StateManager, screenType)

public:
    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        auto& controller = BPController::Me();
        if (controller.AssetsDownloaded()) {
            isInCurrentState = true;
            LoadScreen();
            return;
        }
        // One prompt a run: a player who left the download is not asked again by every screen.
        if (controller.triedDownloadingOnce) {
            flow::Close(*this);
            return;
        }
        controller.triedDownloadingOnce = true;
        isInCurrentState = true;
        const Ref<BPScreenStateManager> self = RefTo<BPScreenStateManager>(this);
        Fire(content::DownloadAssetForcefullySignal{
            controller.ActiveBattlePassAddressableLabel(), core::Localize(kGoldenTicketKey),
            [self] {
                BPController::Me().OnAssetDownloadComplete();
                Fire<LoadBPAssetsSignal>();
                if (self) self->LoadScreen();
            },
            // A season that could not come leaves nothing to show: its state closes, as the
            // download's popup does.
            [self](const std::string& error) {
                Log::Warning(kTag, "The season's content did not download: " + error);
                if (self) self->Close();
            }});
    }

    void Exit() override {
        isInCurrentState = false;
        hold.reset();
        StateManager::Exit();
    }

    void Resume() override {
        StateManager::Resume();
        if (screenType == BPAssetType::MainScreen) Fire<ResumeBPMainScreenState>();
    }

    BPAssetType screenType = BPAssetType::None;

private:
    /// A screen that arrives once the state has been left is not shown.
    void LoadScreen() {
        if (!isInCurrentState) return;
        const std::string key = EventKey(screenType);
        if (key.empty()) {
            Log::Error(kTag, "No screen for " + EnumName(screenType));
            Close();
            return;
        }
        // A season packed as a download is read from its bundle for as long as its screen stands.
        const std::string label = BPController::Me().ActiveBattlePassAddressableLabel();
        if (!label.empty() && !hold) hold = std::make_shared<platform::BundleHold>(label);
        OpenScreen(key);
    }

    bool isInCurrentState = false;
    std::shared_ptr<platform::BundleHold> hold;
};

}  // namespace corvane::battlepass
