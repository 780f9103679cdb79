// Sharing the game: a button's share, and the device's share sheet, which here is simulated.

#include <filesystem>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/Core.h"
#include "game/core/localization/Localize.h"
#include "game/core/social/ShareSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"

namespace corvane::social {

namespace {

constexpr char kTag[] = "Share";
const flow::Event kSheetEvent{"ShowShareSheet"};
constexpr char kScreenshotFile[] = "shared img.png";
constexpr char kPictureFile[] = "ShareImage.svg";

/// What the sheet answers: the app that the player chose, and whether they shared.
using ShareDone = Action<const std::string&, bool>;

struct ShareRequest {
    std::string title, message, url, filePath;
    ShareDone onShareCompleted;
};
std::optional<ShareRequest>& Pending() {
    static std::optional<ShareRequest> pending;
    return pending;
}

std::string CacheFile(const char* name) { return Paths::Data() + "/cache/" + name; }

}  // namespace

/// Hands a share to the share sheet; its answer comes on a later frame.
struct ShareHandler {
    static void Share(const Component& from, std::string title, std::string message,
                      std::string url, std::string filePath, ShareDone onShareCompleted = {}) {
        Pending() = ShareRequest{std::move(title), std::move(message), std::move(url),
                                 std::move(filePath), std::move(onShareCompleted)};
        flow::Raise(from, kSheetEvent);
    }
};

/// The device's share sheet, as a plainly simulated screen: it names what would be shared.
class SimulatedShareSheet : public ui::UI {
    COMPONENT(SimulatedShareSheet, UI, subjectText, detailText, attachmentText, btnShareMessages,
              btnShareMail, btnClose)

    void OnEnable() override {
        const auto& request = Pending();
        subjectText->SetText(request ? request->title : std::string());
        detailText->SetText(request ? request->message + "\n" + request->url : std::string());
        // The picture by its name: where the game keeps it is nothing to the player.
        const bool hasPicture = request && !request->filePath.empty();
        attachmentText->Object()->SetActive(hasPicture);
        if (hasPicture) {
            attachmentText->SetText(
                core::Localize("ShareSheetAttachment",
                               std::filesystem::path(request->filePath).filename().string()));
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnShareMessages) return Answer("Messages", true);
        if (widget == btnShareMail) return Answer("Mail", true);
        if (widget == btnClose) Answer("", false);
    }

    void Answer(const std::string& app, bool shared) {
        auto request = std::exchange(Pending(), std::nullopt);
        flow::Close(*this);
        Log::Info(kTag, Format("Share result: {0}, selected app: {1}",
                               shared ? "Shared" : "NotShared", app));
        if (request && request->onShareCompleted) request->onShareCompleted(app, shared);
    }

    Ref<Text> subjectText;
    Ref<Text> detailText;
    Ref<Text> attachmentText;
    Ref<ui::UIWidget> btnShareMessages;
    Ref<ui::UIWidget> btnShareMail;
    Ref<ui::UIWidget> btnClose;
};
REGISTER(SimulatedShareSheet);

/// A share button: the game's picture, a picture of the screen, or the text and link alone.
class ShareComponent : public Component {
    COMPONENT(ShareComponent, Component, title, description, gameDeeplinkUrl, shareFile,
              taksScreenShot, screenName, shareButton)

    void OnEnable() override {
        url = gameDeeplinkUrl;
        screen = GetComponentInParent<ui::UI>();
        if (screen) screen->clicked.Add(this, &ShareComponent::OnClicked);
    }
    void OnDisable() override {
        if (screen) screen->clicked.Remove(this, &ShareComponent::OnClicked);
    }

    void OnClicked(Ref<ui::UIWidget> widget) {
        if (widget != shareButton) return;
        const std::string subject = Localize(title);
        const std::string text = Localize(description);
        if (shareFile) {
            ShareShippedPicture(subject, text);
        } else if (taksScreenShot) {
            StartRoutine(TakeScreenShotAndShare(subject, text, url));
        } else {
            ShareHandler::Share(*this, subject, text, url, "");
        }
        Fire(analytics::ButtonClickValues{{"share", screenName}, {}});
    }

    /// Only a picture that the player did share counts as a share of the game.
    void ShareShippedPicture(const std::string& subject, const std::string& text) {
        const auto picture = ReadFile(Paths::Content() + "/social/art/" + kPictureFile);
        const std::string copy = CacheFile(kPictureFile);
        if (!picture || !MakeFolder(Paths::Data() + "/cache") || !WriteFile(copy, *picture)) {
            return Log::Error(kTag, "The game's picture could not be shared");
        }
        ShareHandler::Share(*this, subject, text, url, copy,
                            {this, [](const std::string&, bool shared) {
                                 if (shared) Fire<ShareCompletedSignal>();
                             }});
    }

    Routine TakeScreenShotAndShare(std::string subject, std::string text, std::string link) {
        co_await EndOfFrame();
        const std::string file = CacheFile(kScreenshotFile);
        Renderer::SaveScreenshot(file);
        ShareHandler::Share(*this, subject, text, link, file);
    }

    std::string title;
    std::string description;
    std::string gameDeeplinkUrl;
    bool shareFile = false;
    bool taksScreenShot = false;
    std::string screenName = "level_complete_screen";
    Ref<ui::UIWidget> shareButton;
    Ref<ui::UI> screen;
    std::string url;
};
REGISTER(ShareComponent);

}  // namespace corvane::social
