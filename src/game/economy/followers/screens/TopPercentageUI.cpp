/*
 * Turns the follower count into the percentage text shown to the player. TopPercentageUI reads the
 * remote table once in Awake, so a later change of count or table does not alter the text.
 */
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::economy {

/// The remote table that ranks a follower count among all players.
class TopXSubscriberPercentData : public persistence::FirebaseAsset {
    ASSET(TopXSubscriberPercentData, FirebaseAsset, topSubscriberData)

public:
    std::string GetPercentage(std::uint64_t subscribers) const {
        const auto& rows = topSubscriberData.percentageData;
        // Finds the first row whose bound is not below the count, which relies on the rising
        // order. With bounds 100 and 1000, a count of 100 takes the first row and 101 the second;
        // 5000 matches none.
        const auto row = std::ranges::find_if(
            rows, [&](const auto& candidate) { return subscribers <= candidate.subscriberUpto; });
        if (row != rows.end() && !row->topPercentage.empty()) return row->topPercentage;
        const bool hasLast = !rows.empty() && !rows.back().topPercentage.empty();
        // Reached when no row matches or the matching row has no text. The last row then answers,
        // and the default only if that is missing or blank too.
        return hasLast ? rows.back().topPercentage : kDefaultPercentage;
    }

private:
    static constexpr char kDefaultPercentage[] = "90";

    struct PercentageData {
        std::uint64_t subscriberUpto = 0;
        std::string topPercentage;
        FIELDS(subscriberUpto, topPercentage)
    };
    struct TopSubscriberData {
        std::vector<PercentageData> percentageData;  ///< in rising order
        FIELDS(percentageData)
    };

    TopSubscriberData topSubscriberData;
};
REGISTER(TopXSubscriberPercentData);

/// Tells the player where the follower count ranks.
class TopPercentageUI : public Component {
    COMPONENT(TopPercentageUI, Component, topText)

    void Awake() override {
        const auto table = persistence::DataController<TopXSubscriberPercentData>::Data();
        const auto percentage = table->GetPercentage(SubscriberDataManager::SubscriberCount());
        topText->SetText(core::Localize("FollowersTopPercent", percentage));
    }

    Ref<Text> topText;
};
REGISTER(TopPercentageUI);

}  // namespace corvane::economy
