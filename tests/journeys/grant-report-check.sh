# The build refuses a grant's report that captures anything by reference, on the line of its
# `.Report`, since a grant made inside another reports after its caller has returned. Reports that
# capture by value, a component's `this`, or name a function pass.
checker=CheckGrants.cmake
. "$journeys/../support/code-check.sh"

write wrong/game/bakery/Bakery.cpp <<'EOF'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [&] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [this, &id] { Show(id); }});
    economy::Run({.name = "loaf", .Report = [&shown] { shown = true; }});
}
EOF

refuse wrong 3
expect "src/game/bakery/Bakery.cpp:2: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:4: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:6: the report captures by reference"

write right/game/bakery/Bakery.cpp <<'EOF'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [id] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [this, id, shown = std::make_shared<bool>()] { Show(id); }});
    economy::Run({.name = "loaf", .Report = &ReportLoaf});
    economy::Run({.name = "crumb", .Report = [] { Fire<CrumbSignal>(); }});
}
EOF
take right
