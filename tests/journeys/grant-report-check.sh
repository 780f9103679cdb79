# The build refuses a grant's report that captures anything by reference, or its object's `this`,
# on the line of its `.Report`, since a report runs at the first frame that finds its grant on disk,
# after its caller has returned and perhaps after its screen has closed. Reports that capture by
# value, their object by `Ref`, or name a function pass.
checker=CheckGrants.cmake
. "$journeys/../support/code-check.sh"

write wrong/game/bakery/Bakery.cpp <<'EOF'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [&] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [self = Ref(this), &id] { Show(id); }});
    economy::Run({.name = "loaf", .Report = [&shown] { shown = true; }});
    economy::Run({.name = "bagel", .Report = [this] { flow::Raise(*this, kShowRewardsEvent); }});
    economy::Run({.name = "bap", .Report = [id, this] { Show(id); }});
}
EOF

refuse wrong 5
expect "src/game/bakery/Bakery.cpp:2: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:4: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:6: the report captures by reference"
expect "src/game/bakery/Bakery.cpp:7: the report captures \`this\`"
expect "src/game/bakery/Bakery.cpp:8: the report captures \`this\`"

write right/game/bakery/Bakery.cpp <<'EOF'
void Bakery::Claim(const std::string& id) {
    economy::Run({.name = "bun", .Execute = [&] { Give(id); }, .Report = [id] { Show(id); }});
    economy::Run({.name = "roll",
                  .Report =
                      [self = Ref(this), id, shown = std::make_shared<bool>()] { Show(id); }});
    economy::Run({.name = "loaf", .Report = &ReportLoaf});
    economy::Run({.name = "crumb", .Report = [] { Fire<CrumbSignal>(); }});
    economy::Run({.name = "thistle", .Report = [thistle] { Show(thistle); }});
}
EOF
take right
