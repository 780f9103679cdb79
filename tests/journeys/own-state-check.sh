# The build refuses code of a feature that closes or raises only while its state is on top, which
# does nothing while a cover is open; each on the line that does it. A test of whether the state is
# on top that closes or raises nothing passes.
checker=CheckFlow.cmake
. "$journeys/../support/code-check.sh"

write wrong/game/tips/Tips.cpp <<'EOF'
void TipsScreen::OnTimer() {
    if (flow::IsStateActive(std::string_view("Tips"))) flow::Close(*this);
    if (isOver && flow::IsStateActive(kTipsState)) {
        flow::Raise(*this, kNextTipEvent);
    }
    if (flow::IsStateActive(kTipsState))
        Close();
}
EOF

refuse wrong 3
expect "src/game/tips/Tips.cpp:2: closes or raises only while the state is on top"
expect "src/game/tips/Tips.cpp:3: closes or raises only while the state is on top"
expect "src/game/tips/Tips.cpp:6: closes or raises only while the state is on top"

write right/game/tips/Tips.cpp <<'EOF'
void TipsScreen::OnTimer() {
    flow::Close(*this);
    AfterRealSeconds(2, [this] { Close(); });
    flow::Raise(*this, kNextTipEvent);
    if (!flow::IsStateActive(kTipsState)) return;
    const bool onTop = flow::IsStateActive(kTipsState);
}
EOF
take right
