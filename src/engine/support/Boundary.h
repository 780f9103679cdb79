#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace corvane::engine {

/// Logs and counts an exception that was stopped so that the game can go on.
void ReportException(std::string_view where, const std::exception_ptr& exception);
int CaughtExceptionCount();
/// "where: what" of the latest one.
const std::string& LastCaughtException();

/// Runs `action` as an exception boundary; false if it threw.
template <class F>
bool Guard(std::string_view where, F&& action) {
    try {
        action();
        return true;
    } catch (...) {
        ReportException(where, std::current_exception());
        return false;
    }
}

}  // namespace corvane::engine
