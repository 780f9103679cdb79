#pragma once

namespace corvane::test {

/// How many times this thread has called `operator new`.
long AllocationCount();

}  // namespace corvane::test
