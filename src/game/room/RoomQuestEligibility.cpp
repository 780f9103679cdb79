// A clan quest of the room asks for no more purchases than the room still has to sell.

#include "game/clans/public/QuestEligibility.h"
#include "game/room/RoomProgress.h"

namespace corvane::room {
namespace {

class PlayerRoomQuestEligibilityChecker final : public clans::IFeatureQuestEligibleChecker {
    bool IsFeatureEligible(int questId, int difficulty) override {
        const std::uint32_t total = RoomProgress::TotalItems();
        const std::uint32_t bought = RoomProgress::ItemsCompletedCount();
        const std::uint32_t left = total > bought ? total - bought : 0;
        return int(left) >= clans::QuestTargetOf(questId, difficulty);
    }
};

const clans::FeatureQuestEligibleCheckerType checker(
    "PlayerRoomQuestEligibilityChecker",
    []() -> std::unique_ptr<clans::IFeatureQuestEligibleChecker> {
        return std::make_unique<PlayerRoomQuestEligibilityChecker>();
    });

}  // namespace
}  // namespace corvane::room
