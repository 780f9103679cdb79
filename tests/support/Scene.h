#pragma once

// What every test can count on: a process of its own, an empty data folder, seeded randomness and
// a virtual clock. A test fails if a boundary catches an exception that it did not announce.

#include <gmock/gmock.h>

#include "engine/Engine.h"

namespace corvane::test {

inline constexpr double kFrameSeconds = 1.0 / 60;

void Step(int frames = 1);
void RunFor(double seconds);
/// Runs frames until the condition holds; false if it has not after so many seconds.
bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

/// Puts an instance of a template, given as text, into the scene.
Ref<GameObject> Spawn(std::string_view xml, AnyObject parent = {});
template <class T>
Ref<T> Spawn(std::string_view xml, AnyObject parent = {}) {
    return Spawn(xml, parent)->GetComponentInChildren<T>(true);
}
/// A new object with one component.
template <class T>
Ref<T> Spawn() {
    return GameObject::Create("test")->AddComponent<T>();
}

/// Takes these files (path, text) for the whole content folder. Call it before anything is loaded.
void UseContent(std::initializer_list<std::pair<std::string, std::string>> files);

/// Announces that boundaries will catch so many exceptions in this test.
void ExpectCaughtExceptions(int count = 1);

// For the test runner.
void SetUpProcess(const std::string& dataFolder);
bool CaughtOnlyWhatWasExpected();

}  // namespace corvane::test
