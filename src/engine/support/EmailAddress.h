#pragma once

#include <string_view>

namespace corvane::engine {

/// Whether a typed address reads as an e-mail address, letters in either case: a letter and at
/// least one more of letters, digits, "-", "_" and "." before the "@"; after it, letters, digits,
/// "-" and "." that begin and end with at least two letters each. One pass over the text, however
/// it was typed.
bool IsEmailAddress(std::string_view address);

}  // namespace corvane::engine
