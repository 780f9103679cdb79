# What `cmake --install` puts in place: stripped programs that find their debug information, a
# desktop entry and metainfo that validate, in every language of the game, the icon, the services'
# units for systemd and for a user's systemd, and content that the installed game plays.
prefix=$scratch/usr
cmake --install "$bin/.." --prefix "$prefix" >"$scratch/install.log"
id=com.corvane.zivoduv
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -q '^MimeType=x-scheme-handler/zivoduv;' "$prefix/share/applications/$id.desktop"
# Both speak the game's nine languages.
for language in de es fr it ja ko pt ru; do
    grep -q "^Comment\[$language\]=" "$prefix/share/applications/$id.desktop"
    grep -q "<summary xml:lang=\"$language\">" "$prefix/share/metainfo/$id.metainfo.xml"
    grep -q "<lang>$language</lang>" "$prefix/share/metainfo/$id.metainfo.xml"
done
for file in icons/hicolor/scalable/apps/$id.svg icons/hicolor/256x256/apps/$id.png \
            zivoduv/content/ui/TextSettings.json zivoduv/baked/icon/256.png doc/Zivoduv/LICENSE doc/Zivoduv/NOTICE; do
    [ -s "$prefix/share/$file" ] || { echo "Not installed: share/$file"; exit 1; }
done
[ -z "$(find "$prefix/share/zivoduv/content" -name '*.svg' -o -name '*.score')" ]
[ -n "$(find "$prefix/share/zivoduv/baked/sounds" -name '*.ogg')" ]
# The services' units name the installed program, and the proxy's example site is there.
grep -q "^ExecStart=$prefix/bin/zivoduv-services --listen " "$prefix/lib/systemd/system/zivoduv-services.service"
grep -q "^ExecStart=$prefix/bin/zivoduv-services --listen 127.0.0.1:%i " "$prefix/lib/systemd/system/zivoduv-services@.service"
for unit in zivoduv-services.service zivoduv-services@.service; do
    systemd-analyze verify --man=no "$prefix/share/systemd/user/$unit"
    grep -q "^ExecStart=$prefix/bin/zivoduv-services --listen " "$prefix/share/systemd/user/$unit"
done
grep -q "proxy_pass http://zivoduv_services;" "$prefix/share/doc/Zivoduv/examples/nginx-zivoduv-services.conf"
for program in zivoduv zivoduv-services; do
    sections=$(readelf -S "$prefix/bin/$program")
    grep -q gnu_debuglink <<<"$sections" && ! grep -q debug_info <<<"$sections"
    readelf -S "$prefix/lib/debug$prefix/bin/$program.debug" | grep -q debug_info
    "$prefix/bin/$program" --version | grep -q "^$program [0-9]"
done

# The installed game, started away from the build, reaches its first screen.
. "$journeys/../../tools/scripts/virtual-display.sh"
start_virtual_display
(cd / && ZIVODUV_LOGLEVEL=info exec "$prefix/bin/zivoduv" --data "$scratch/data" >"$scratch/output" 2>&1) &
game=$!
for _ in $(seq 100); do grep -q 'Load scene: 01_PreLandingScene' "$scratch/output" && break; sleep 0.2; done
killOwn $game
wait $game || { cat "$scratch/output"; exit 1; }
grep -q 'Load scene: 01_PreLandingScene' "$scratch/output" || { cat "$scratch/output"; exit 1; }
! grep -q '^error' "$scratch/output" || { grep '^error' "$scratch/output"; exit 1; }

# A release build keeps the developer tools shut even on a development device. It cannot show a
# template alone, the panel among them: `--show` is no option of it.
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$bin/../CMakeCache.txt"; then
    if "$prefix/bin/zivoduv" --help | grep -q -- '--show'; then echo "--show is offered"; exit 1; fi
    if ZIVODUV_DEBUG_DEVICE=on "$prefix/bin/zivoduv" --data "$scratch/shown" --show DebugPanel \
        >"$scratch/shown.log" 2>&1; then
        echo "The release build took --show"; cat "$scratch/shown.log"; exit 1
    fi
    grep -q -- '--show' "$scratch/shown.log" || { cat "$scratch/shown.log"; exit 1; }
fi

# F12, pressed once the first screen shows, is refused (a developers' build opens them there, and
# says nothing).
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$bin/../CMakeCache.txt"; then
    (cd / && ZIVODUV_LOGLEVEL=info ZIVODUV_DEBUG_DEVICE=on exec "$prefix/bin/zivoduv" \
        --data "$scratch/developer" >"$scratch/developer.log" 2>&1) &
    game=$!
    for _ in $(seq 100); do grep -q 'Load scene: 01_PreLandingScene' "$scratch/developer.log" && break; sleep 0.2; done
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid $game | head -1)
    sleep 1
    for _ in $(seq 50); do
        xdotool mousemove --window "$window" 10 10 key F12
        grep -q 'developer tools are closed' "$scratch/developer.log" && break
        sleep 0.2
    done
    killOwn $game
    wait $game || { cat "$scratch/developer.log"; exit 1; }
    grep -q 'developer tools are closed' "$scratch/developer.log" || { cat "$scratch/developer.log"; exit 1; }
fi
