// A feature reached while the network is away opens once it is back, with no new launch.

#include <map>

#include "game/clans/core/ClanSystem.h"
#include "game/worldmap/features/FeatureIconDataSO.h"
#include "game/worldmap/public/FeatureType.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using worldmap::FeatureIconDataSO;
using worldmap::FeatureType;

class BackOnline : public WholeGame, public Tracked {
protected:
    BackOnline() {
        SignalManager::Subscribe<worldmap::ShowFeatureUnlockAnimation>(
            this, [this](const worldmap::ShowFeatureUnlockAnimation& unlock) {
                ++celebrated[unlock.featureType];
            });
    }

    /// The features that content celebrates with an icon of their own.
    static std::vector<FeatureType> WithOwnIcon() {
        std::vector<FeatureType> features;
        const auto common = FeatureIconDataSO::GetIconGO(FeatureType::Common);
        for (const FeatureType feature : EnumValues<FeatureType>()) {
            if (feature == FeatureType::Common) continue;
            const auto icon = FeatureIconDataSO::GetIconGO(feature);
            if (icon && icon != common) features.push_back(feature);
        }
        return features;
    }

    std::map<FeatureType, int> celebrated;
};

TEST_F(BackOnline, EveryFeatureReachedOfflineIsCelebratedOnceWhenTheNetworkIsBack) {
    const std::vector<FeatureType> features = WithOwnIcon();
    ASSERT_FALSE(features.empty());
    Run({"network off", "wait 3"});
    Win(12);
    Run({"map", "tap btnClans", "expect text \"No Internet\""});
    Run({"network on", "wait 6", "map", "wait 6", "map"});
    for (const FeatureType feature : EnumValues<FeatureType>()) {
        SCOPED_TRACE(ToString(feature));
        const bool hasOwnIcon = std::ranges::find(features, feature) != features.end();
        if (hasOwnIcon) {
            EXPECT_EQ(celebrated[feature], 1);
        }
        EXPECT_LE(celebrated[feature], 1);
    }
    Run({"tap btnClans", "until Clans 5"});
}

// Before the map has heard that the network is back, a tap on the icon plays the unlock itself.
TEST_F(BackOnline, ATapOnTheClansIconBackOnlinePlaysTheirUnlockAtOnce) {
    Run({"network off", "wait 3"});
    Win(8);
    Run({"map", "network on", "tap btnClans"});
    EXPECT_TRUE(clans::ClanSystem::Me().Data().playedUnlockSequence);
    Run({"until ClanInvitation 10"});
    EXPECT_EQ(celebrated[FeatureType::Clans], 1);
}

}  // namespace
}  // namespace corvane::test
