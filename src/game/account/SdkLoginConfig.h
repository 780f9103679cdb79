#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "game/persistence/sync/GameDataManager.h"

namespace corvane::account {

/// The remote settings of the social and the account login.
class SdkLoginConfig : public persistence::FirebaseAsset {
    ASSET(SdkLoginConfig, FirebaseAsset, CvLoginOTPResendDuration, isCvLoginEnabled,
          isFBLoginEnabled, cvLoginGemRewardAmount, loginRewards, CvLoginHostUrl)

public:
    struct LoginRewardData {
        persistence::AuthenticationType LoginType{};
        std::string RewardId;
        FIELDS(LoginType, RewardId)
    };

    static Ref<SdkLoginConfig> Me() { return persistence::DataController<SdkLoginConfig>::Data(); }

    /// Empty if that kind of login has no reward.
    std::string GetRewardFor(persistence::AuthenticationType loginType) const;
    void Check(ContentReport& report) override;

    float CvLoginOTPResendDuration = 60;  ///< seconds
    bool isCvLoginEnabled = false;
    bool isFBLoginEnabled = false;
    unsigned cvLoginGemRewardAmount = 2;  ///< what the badge promises
    std::vector<LoginRewardData> loginRewards;
    std::string CvLoginHostUrl;  ///< empty: the game's own services
};

}  // namespace corvane::account
