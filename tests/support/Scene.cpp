#include "support/Scene.h"

#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/persistence/store/KeyFiles.h"
#include "platform/http/Http.h"

namespace corvane::test {

namespace {
int expectedExceptions = 0;
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame::Step(kFrameSeconds);
}

void RunFor(double seconds) { Step(RoundToInt(seconds / kFrameSeconds)); }

bool RunUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds && !condition(); waited += kFrameSeconds) Step();
    return condition();
}

Ref<GameObject> Spawn(std::string_view xml, AnyObject parent) {
    return Instantiate(AnyTemplate::Parse(xml), parent);
}

void UseContent(std::initializer_list<std::pair<std::string, std::string>> files) {
    Paths::SetContent(Paths::Data() + "/test-content");
    for (const auto& [path, text] : files) WriteFile(Paths::Content() + "/" + path, text);
}

void ExpectCaughtExceptions(int count) { expectedExceptions += count; }

void SetUpProcess(const std::string& dataFolder) {
    MakeFolder(dataFolder);
    Paths::SetData(dataFolder);
    SetDurableWrites(false);
    // A test looks at the files as soon as it has saved; those of the disk's own thread say so.
    persistence::KeyFiles::WriteInBackground(false);
    // And counts the frames to an answer of the services in this process.
    platform::Http::AnswerLocallyInBackground(false);
    Clock::UseVirtual({2027, 1, 4, 12});
    Random::Seed(1);
}

bool CaughtOnlyWhatWasExpected() {
    if (CaughtExceptionCount() == expectedExceptions) return true;
    Log::Error("Test", Format("Boundaries caught {0} exception(s), not {1}", CaughtExceptionCount(),
                              expectedExceptions));
    return false;
}

}  // namespace corvane::test
