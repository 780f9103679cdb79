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

/// Declares `Name`, a pointer for each call that `CALLS` lists (`CALLS(CALL)` gives `CALL(name)`
/// for each), typed by the library's own header, and its `FindIn(library)`, which fills them all
/// and answers whether the library has every one.
#define LATE_LIBRARY_CALLS(Name, CALLS)                        \
    struct Name {                                              \
        CALLS(LATE_LIBRARY_DECLARE_CALL)                       \
        bool FindIn(::corvane::engine::LateLibrary& library) { \
            bool isWhole = true;                               \
            CALLS(LATE_LIBRARY_FIND_CALL)                      \
            return isWhole;                                    \
        }                                                      \
    }
#define LATE_LIBRARY_DECLARE_CALL(name) decltype(&::name) name = nullptr;
#define LATE_LIBRARY_FIND_CALL(name) \
    isWhole = isWhole && (name = library.Find<decltype(::name)>(#name));
