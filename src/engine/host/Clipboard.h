#pragma once

#include <string>

namespace corvane::engine {

/// The desktop's clipboard. With no window, it only remembers.
class Clipboard {
public:
    static void SetText(std::string text);
    static const std::string& LastCopied();
};

}  // namespace corvane::engine
