# The build refuses code of a feature that closes whatever is on top, hands that close on to be
# called later, or closes or raises only while its state is on top; each on the line that does it.
# The forms that speak for a state by name, and the flow's own close of the top, pass.
checker=CheckFlow.cmake
. "$journeys/../support/code-check.sh"

write wrong/game/tips/Tips.cpp <<'EOF'
void TipsScreen::OnTimer() {
    flow::Pop();
    AfterRealSeconds(2, flow::Pop);
    if (flow::IsStateActive("Tips")) flow::Close("Tips");
    if (isOver && flow::IsStateActive(kTipsState)) {
        flow::Raise(kNextTipEvent);
    }
    if (flow::IsStateActive(kTipsState))
        CloseOwnState();
    flow::Raise(flow::kPopEvent);
}
EOF
write wrong/game/flow/Rules.cpp <<'EOF'
const Action<> later = flow::Pop;
EOF

refuse wrong 7
expect "src/game/tips/Tips.cpp:2: closes whatever is on top"
expect "src/game/tips/Tips.cpp:3: hands on flow::Pop"
expect "src/game/tips/Tips.cpp:4: closes or raises only while the state is on top"
expect "src/game/tips/Tips.cpp:5: closes or raises only while the state is on top"
expect "src/game/tips/Tips.cpp:8: closes or raises only while the state is on top"
expect "src/game/tips/Tips.cpp:10: closes whatever is on top"
expect "src/game/flow/Rules.cpp:1: hands on flow::Pop"

write right/game/tips/Tips.cpp <<'EOF'
void TipsScreen::OnTimer() {
    flow::CloseStateOf(*this);
    AfterRealSeconds(2, [this] { CloseOwnState(); });
    flow::Close("Tips");
    flow::RaiseFor(*this, kNextTipEvent);
    RaiseOwn(flow::kPopEvent);
    if (!flow::IsStateActive(kTipsState)) return;
    const bool onTop = flow::IsStateActive(kTipsState);
    StartRoutine(Pop());
}
EOF
write right/game/core/flow/BackKey.cpp <<'EOF'
void OnBackKey() { flow::Pop(); }
EOF
write right/game/flow/Rules.cpp <<'EOF'
void Rules::OnBack() { Pop(); }
EOF
take right
