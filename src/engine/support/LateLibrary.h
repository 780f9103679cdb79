#pragma once

#include <string>

namespace corvane::engine {

/// A shared library that the game opens when it first calls it, rather than at launch, which
/// would pay for it and for all that it draws in before the first picture. Its calls are looked
/// up by name, each typed by the library's own header: `Find<decltype(curl_easy_init)>(...)`.
class LateLibrary {
public:
    /// Opens `file` (a name such as "libcurl.so.4") the first time it is asked; false, with the
    /// reason in `Error`, when it is not there.
    explicit LateLibrary(std::string file) : file(std::move(file)) {}
    bool Open();
    const std::string& Error() const { return error; }

    /// A call of the opened library; null (and `Error` says why) when it has none by that name.
    template <class Function>
    Function* Find(const char* name) {
        return reinterpret_cast<Function*>(FindAddress(name));
    }

private:
    void* FindAddress(const char* name);

    std::string file;
    void* handle = nullptr;
    bool isTried = false;
    std::string error;
};

}  // namespace corvane::engine
