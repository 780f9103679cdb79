/*
 * Turns a caught exception into a log entry, a running count and a remembered message, and builds
 * the exception thrown when an empty pointer is used. The count and message are plain globals
 * without a lock.
 */
#include "engine/support/Boundary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/support/Log.h"
#include "engine/support/Shared.h"

namespace corvane::engine {

namespace {

int caughtCount = 0;
std::string lastCaught;

// Rethrows because an exception_ptr reveals its type only to a catch clause.
std::string Describe(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

void ReportException(std::string_view where, const std::exception_ptr& exception) {
    const std::string what = Describe(exception);
    ++caughtCount;
    lastCaught = std::string(where) + ": " + what;
    Log::Error(where, what);
}

int CaughtExceptionCount() { return caughtCount; }
const std::string& LastCaughtException() { return lastCaught; }

void detail::ThrowNull(const std::type_info& pointerType) {
    // The demangled name is allocated with malloc, so it is copied and then freed. On failure it
    // is null, and the raw type name serves instead.
    char* readable = abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr);
    const std::string name = readable ? readable : pointerType.name();
    std::free(readable);
    throw std::logic_error("an empty " + name + " was used");
}

}  // namespace corvane::engine
