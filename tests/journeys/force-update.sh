# The operator retires this version: the game stops on the update panel until that is taken back.
retire() {
    mkdir -p "$scratch/data/services"
    echo '{"ForceUpdateVersion": {"versionStr": "'"$1"'", "platformToStores":
          [{"platform": 11, "url": "https://zivoduv.example/store"}]}}' >"$scratch/data/services/remote-config.json"
}

retire 1.0.0
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
until forceUpdatePanel
wait 40
shot force-update.png
back
tap btnUpdate
expect link https://zivoduv.example/store
expect forceUpdatePanel
expect Initialization
SCRIPT

retire 0.9.9
"$bin/zivoduv-drive" --data "$scratch/data" - <<<map
