/*
 * Logs the player in on the local services, then overwrites the shared battle pass settings in
 * place, clearing both conditions before it installs the given seasons.
 */
#include "support/PassSeason.h"

#include "support/LocalServices.h"

namespace corvane::test {

void OpenPass(const std::string& player, std::vector<battlepass::EventListData> seasons) {
    using namespace battlepass;
    UseLocalServices();
    LogInAs(player);
    const auto core = CoreBattlePassConfigData::Me();
    core->unlockCondition = {};
    core->iconEnableCondition = {};
    core->coolDown = 24;
    core->killSwitch = false;
    BasicBattlePassConfigData::Me()->eventListData = std::move(seasons);
}

}  // namespace corvane::test
