# What the live team publishes reaches the player at the next launch: a setting, an experiment and
# a new version of a module. The module stays when the storage no longer has it, and a switch takes
# away the no-connection cover.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

module=$scratch/data/services/storage/configs/release/WorldData/W1R1/1.1
mkdir -p "$module"
sed -E 's/"mainGoalAmount": *[0-9]+/"mainGoalAmount": 777/' \
    "$bin/../content/level/Configs/WorldData/W1R1/config.json" >"$module/config.json"
cat >"$scratch/data/services/remote-config.json" <<'JSON'
{"WorldDataVersion": {"versionStr": "1.1"}, "InternetCheck": {"killSwitch": true},
 "LifeSystem": {"maxLives": 7, "isExperimentOn": true, "experimentName": "lives", "variantName": "b"}}
JSON
play <<'SCRIPT'
tutorials seen
map
expect record LifeSystem /lifeBalance 7
expect events cloud exp_register_player 1 a_custom_attrib_2 "b"
expect events cloud local_data_update 1 a_custom_attrib_1 "success"
SCRIPT

rm -r "$module"
play <<'SCRIPT'
map
network off
wait 60
expect not noInternetPopupParent
play W1R1 3
expect events cloud level_start 1 m_custom_metric_1 777
SCRIPT
