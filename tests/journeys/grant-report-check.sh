# The build refuses a grant's report that captures anything by reference, on the line of its
# `.Report`, since a grant made inside another reports after its caller has returned. Reports that
# capture by value, a component's `this`, or name a function pass.
root=$(realpath "$journeys/../..")
check() { cmake -DSOURCES="$scratch/$1" -P "$root/cmake/CheckGrants.cmake" 2>&1; }
write() {
    mkdir -p "$(dirname "$scratch/$1")"
    cat >"$scratch/$1"
}

write wrong/game/bakery/Bakery.cpp <<'EOF2'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [&] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [this, &id] { Show(id); }});
    economy::Run({.name = "loaf", .Report = [&shown] { shown = true; }});
}
EOF2

refused=$(check wrong) && { echo "the wrong forms were taken"; exit 1; }
expect() {
    grep -qF "$1" <<<"$refused" || { printf 'expected "%s" in:\n%s\n' "$1" "$refused"; exit 1; }
}
expect "src/game/bakery/Bakery.cpp:2: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:4: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:6: the report captures by reference"
[ "$(grep -c '^ *src/game/.*: ' <<<"$refused")" = 3 ] || { printf 'one fault a line:\n%s\n' "$refused"; exit 1; }

write right/game/bakery/Bakery.cpp <<'EOF2'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [id] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [this, id, shown = std::make_shared<bool>()] { Show(id); }});
    economy::Run({.name = "loaf", .Report = &ReportLoaf});
    economy::Run({.name = "crumb", .Report = [] { Fire<CrumbSignal>(); }});
}
EOF2
check right >"$scratch/taken" || { cat "$scratch/taken"; echo "the right forms were refused"; exit 1; }
