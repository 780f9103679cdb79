// Links in the driver: "link URL" opens the game by a link, as the phone does when the player
// taps one outside the game; "deep link PATH" follows a link inside the game, as a quest's button
// does; and a player who has answered every announcement, or has just been shown the community's
// invitation.

#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/flow/public/DeepLinks.h"
#include "game/social/announcements/Announcements.h"
#include "game/social/community/CommunityPopup.h"
#include "platform/device/IncomingLinks.h"

namespace corvane::drive {

namespace {

void OpenByLink(Driver&, const Arguments& arguments) {
    platform::IncomingLinks::Receive(arguments.Rest(0));
}

/// "deep link goto_restaurant?restaurant=w1r2"; a link that leads nowhere does nothing, as in the
/// game.
void FollowDeepLink(Driver& driver, const Arguments& arguments) {
    flow::NavigateTo(arguments.Rest(0));
    driver.Wait(0.5);
}

/// "announcements seen": every announcement configured now has been answered.
void MarkAnnouncementsSeen(Driver&, const Arguments&) {
    for (const auto& announcement : social::InAppMessagingConfigData::Me().announcementDatas) {
        social::SetShownAnnouncementData(announcement.id, true);
    }
}

/// "community seen": the community's invitation has just shown by itself, so its cooldown runs.
void MarkCommunitySeen(Driver&, const Arguments&) {
    social::CommunityPopupProgressController::Me().OnAutoPopupShown();
}

const Command commands[] = {{"link", OpenByLink},
                            {"deep link", FollowDeepLink},
                            {"announcements seen", MarkAnnouncementsSeen},
                            {"community seen", MarkCommunitySeen}};

/// Once the community is open, the player comes back by its server's link; the map pays the
/// reward of joining.
const ChainClaim communityReward("CommunityReward",
                                 {"play W1R1 7 upgraded", "autoplay", "map",
                                  "link https://zivoduv.example/link/Community?from=server",
                                  "tap btnSettings", "until Settings 5", "tap btnClose"},
                                 "btnCollect");

}  // namespace

}  // namespace corvane::drive
