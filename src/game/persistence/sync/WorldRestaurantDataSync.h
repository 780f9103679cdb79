#pragma once

#include <cstdint>
#include <string>

#include "engine/support/Shared.h"
#include "game/persistence/Record.h"
#include "game/persistence/records/WorldWiseRestaurantMappings.h"

namespace corvane::persistence {

/// The table of worlds and restaurants in force, and the record that each restaurant keeps.
class WorldRestaurantDataSync {
public:
    /// The remote table if there is a usable one, or else the shipped one. Ask each time.
    static engine::Shared<WorldWiseRestaurantMappings> LiveOpsData();

    static std::string UpgradeKey(std::uint32_t world, std::uint32_t position);
    /// Tells cloud save of every restaurant's upgrade record, entered on this device or not.
    template <class UpgradeData>
    static void RegisterLocalReadWriteMethods() {
        RegisterUpgradeRecords(StoredType::Of<UpgradeData>());
    }

private:
    static void RegisterUpgradeRecords(const StoredType& type);
};

}  // namespace corvane::persistence
