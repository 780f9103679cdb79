# What the live team publishes reaches the player at the next launch: a setting, an experiment and
# a new version of a module. The module stays when the storage no longer has it, and a switch takes
# away the no-connection cover.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

module=$scratch/data/services/storage/configs/release/WorldData/W1R1/1.1
mkdir -p "$module"
# Level 3 asks one dish more of its ten than the shipped copy does: a module that keeps the
# content's rules, as one the game takes must.
python3 - "$bin/../content/level/Configs/WorldData/W1R1/config.json" >"$module/config.json" <<'PY'
import json, sys
world = json.load(open(sys.argv[1]))
for level in world["streetsData"][0]["levelsData"]:
    if level["levelNo"] == 3:
        level["mainGoalAmount"] = 9
print(json.dumps(world))
PY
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
expect events cloud level_start 1 m_custom_metric_1 9
SCRIPT
