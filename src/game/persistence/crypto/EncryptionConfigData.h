#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::persistence {

/// The keys of the account login. They arrive by remote configuration and are empty until then.
class EncryptionConfigData : public FirebaseAsset {
    ASSET(EncryptionConfigData, FirebaseAsset, EncryptionData)

public:
    struct Keys {
        std::string CvLoginEncryptionKey;
        std::string DataStoringEncryptionKey;
        FIELDS(CvLoginEncryptionKey, DataStoringEncryptionKey)
    };

    Keys EncryptionData;
};

}  // namespace corvane::persistence
