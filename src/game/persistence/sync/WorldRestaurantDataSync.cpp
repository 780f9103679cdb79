/*
 * Serves the table of worlds and restaurants, remote before shipped, and derives from it the keys
 * of the upgrade records that cloud save handles. A singleton holds the reader and has it read
 * again when a remote fetch is signalled. The shipped table is an asset whose check reports
 * unusable content.
 */
#include "game/persistence/sync/WorldRestaurantDataSync.h"

#include "game/core/Core.h"
#include "game/persistence/configdownloads/LiveOpsReader.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::persistence {
namespace {

/// Reads the table again whenever remote values arrive.
class MappingTable : public Singleton<MappingTable> {
public:
    MappingTable() { SignalManager::Subscribe(this, &MappingTable::OnFetched); }

    LiveOpsReader<WorldWiseRestaurantMappings> reader{"WorldRestaurantMapping",
                                                      LiveOpsSource::RemoteFirst};

private:
    void OnFetched(const OnFirebaseRemoteConfigDataFetchedSignal&) { reader.ReadData(true); }
};

}  // namespace

/// The shipped table of worlds and restaurants.
class WorldRestaurantMappingLiveOpsLocalData
    : public LiveOpsLocalMaster<WorldWiseRestaurantMappings> {
    ASSET(WorldRestaurantMappingLiveOpsLocalData, LiveOpsLocalMaster<WorldWiseRestaurantMappings>)

    void Check(ContentReport& report) override {
        report.Require(data.IsUsable(), "world 1 needs a restaurant, and no id may repeat");
    }
};
REGISTER(WorldRestaurantMappingLiveOpsLocalData);

Shared<WorldWiseRestaurantMappings> WorldRestaurantDataSync::LiveOpsData() {
    return MappingTable::Me().reader.ReadData();
}

std::string WorldRestaurantDataSync::UpgradeKey(std::uint32_t world, std::uint32_t position) {
    // Names the record both on the device and in the cloud, so another format would no longer find
    // existing saves.
    return Format("UpgradeSystemW{0}R{1}", world, position);
}

void WorldRestaurantDataSync::RegisterUpgradeRecords(const StoredType& type) {
    // Covers the table as it is now; worlds that arrive later need another call, which leaves keys
    // already registered alone.
    const auto table = LiveOpsData();
    for (const auto& world : table->worlds) {
        // Positions count from 1: world 2 with 3 restaurants registers UpgradeSystemW2R1 to
        // UpgradeSystemW2R3.
        for (int position = 1; position <= world.RestaurantsCount(); ++position) {
            RegisterSyncedRecord(UpgradeKey(world.WorldId, position), type, SyncDirection::Both);
        }
    }
}

}  // namespace corvane::persistence
