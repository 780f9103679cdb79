# Code of a feature cannot act on whatever state is on top, however it spells it: each wrong form
# below, alone in a file of a feature, is refused by the compiler or by the build's check of the
# flow. The forms that speak for a state (its manager, a part of its screen, a declared state)
# compile and pass.
checker=CheckFlow.cmake
. "$journeys/../support/code-check.sh"

head='#include "game/core/states/StateManager.h"
namespace corvane::tips {
const flow::Event kNextTipEvent{"NextTip"};
const flow::State kTipsState{"Tips"};
class TipsState : public flow::StateManager {
    void Enter(const flow::StateEvent& event) override;
};
class TipsScreen : public Component {
    void OnTimer();
};'
tail='}  // namespace corvane::tips'

# One form a line: NAME|CODE, written into the body of the screen's timer. Those marked "gone"
# are the old names of what a state's own code now says one way; the others act on the top, and
# compile with the flow's own header, so it is its absence alone that refuses them.
forms=$(cat <<'EOF'
pop|flow::Pop();
bare raise|flow::Raise(kNextTipEvent);
raise of the pop event|flow::Raise(flow::kPopEvent);
pop event by its own name|flow::Raise(*this, flow::kPopEvent);
namespace alias|namespace fl = corvane::flow; fl::Pop();
using namespace|using namespace flow; Raise(kNextTipEvent);
using-declaration|using flow::Raise; Raise(kNextTipEvent);
space after flow::|flow:: Pop();
line break after flow::|flow::
        Raise(kNextTipEvent);
pop event under another name|const flow::EventName kClose = flow::kPopEvent;
pop wrapped in a helper|const auto closeTop = [] { flow::Pop(); }; closeTop();
raise from a stored lambda|later = [] { flow::Raise(kNextTipEvent); };
pop handed on|AfterRealSeconds(2, flow::Pop);
raise taken by address|void (*raise)(flow::EventName) = &flow::Raise; raise(kNextTipEvent);
the machine's channel|flow::StateMachineEventSignal().Invoke("Pop");
gone: the first known event raised bare|flow::RaiseFirstKnown({kNextTipEvent});
gone: an old name of a state's own close|flow::CloseStateOf(*this);
gone: a state by a plain string|flow::Close("Tips");
gone: a raise for a state by a plain string|flow::RaiseFor("Tips", kNextTipEvent);
EOF
)

# Each form compiles alone; a form that compiles fails the build all the same.
compile() {
    c++ -std=c++20 -fsyntax-only -DGLM_FORCE_CTOR_INIT -I "$root/src" \
        -include engine/Precompiled.h "$1" 2>/dev/null
}
export -f compile
export root
index=0
while IFS= read -r line; do
    case $line in
        *'|'*) index=$((index + 1)); name=${line%%|*}; code=${line#*|}
               printf '%s\n' "$name" >"$scratch/form$index.name" ;;
        *) code=$line ;;
    esac
    printf '%s\n' "$code" >>"$scratch/form$index.code"
done <<<"$forms"
for form in "$scratch"/form*.code; do
    {
        printf '%s\nAction<> later;\nvoid TipsScreen::OnTimer() {\n' "$head"
        cat "$form"
        printf '}\n%s\n' "$tail"
    } >"${form%.code}.cpp"
    grep -q '^gone: ' "${form%.code}.name" && continue
    { echo '#include "game/core/states/OnTop.h"'; cat "${form%.code}.cpp"; } >"${form%.code}.flow.cpp"
done
[ "$index" = 19 ] || { echo "not 19 forms but $index"; exit 1; }
taken=$(ls "$scratch"/form*[0-9].cpp | xargs -P3 -I{} bash -c 'compile {} && echo {}' || true)
for file in $taken; do
    echo "the compiler takes \"$(cat "${file%.cpp}.name")\":"
    cat "${file%.cpp}.code"
done
[ -z "$taken" ] || exit 1
refused=$(ls "$scratch"/form*.flow.cpp | xargs -P3 -I{} bash -c 'compile {} || echo {}' || true)
for file in $refused; do
    echo "even with the flow's own header, the compiler refuses \"$(cat "${file%.flow.cpp}.name")\":"
    c++ -std=c++20 -fsyntax-only -DGLM_FORCE_CTOR_INIT -I "$root/src" \
        -include engine/Precompiled.h "$file" 2>&1 | grep error: | head -3
done
[ -z "$refused" ] || exit 1

# What the compiler cannot see: the flow's own header, or its names declared again by hand.
write wrong/game/tips/Tips.cpp <<'EOF'
#include "game/core/states/OnTop.h"
void TipsScreen::OnTimer() { flow::Pop(); }
EOF
write wrong/game/tips/TipsFlow.cpp <<'EOF'
#include "game/core/states/RunningFlow.h"
namespace corvane::flow {
void Raise(EventName event);
}
EOF
refuse wrong 3
expect "src/game/tips/Tips.cpp:1: includes what acts on whatever is on top"
expect "src/game/tips/TipsFlow.cpp:1: includes what acts on whatever is on top"
expect "src/game/tips/TipsFlow.cpp:2: declares in the flow's namespace"

# The forms that speak for a state.
cat >"$scratch/right.cpp" <<EOF
$head
void TipsState::Enter(const flow::StateEvent& event) {
    StateManager::Enter(event);
    Raise(kNextTipEvent);
    Close();
}
void TipsScreen::OnTimer() {
    flow::Raise(*this, kNextTipEvent);
    flow::Close(*this);
    flow::Raise(kTipsState, kNextTipEvent);
    flow::Close(kTipsState);
}
$tail
EOF
compile "$scratch/right.cpp" || {
    c++ -std=c++20 -fsyntax-only -DGLM_FORCE_CTOR_INIT -I "$root/src" \
        -include engine/Precompiled.h "$scratch/right.cpp"
    echo "the right forms do not compile"
    exit 1
}
write right/game/flow/Rules.cpp <<'EOF'
#include "game/core/states/OnTop.h"
void OnBackKey() { flow::Pop(); }
EOF
write right/game/tips/Tips.cpp <<'EOF'
#include "game/core/states/StateManager.h"
void TipsScreen::OnTimer() { flow::Raise(*this, kNextTipEvent); }
EOF
take right
