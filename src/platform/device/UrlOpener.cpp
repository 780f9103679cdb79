/*
 * Checks a link against one pattern, remembers it, and starts xdg-open on it if `usesBrowser` is
 * set.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/support/Log.h"
#include "engine/support/Regex.h"

namespace corvane::platform {
namespace {

// Must match the whole link: spaces, double quotes, backslashes and a trailing newline are
// refused, and the host has to begin with a letter or digit.
constexpr const char* kAllowedLinks = R"(\A(?i:https?|market)://[A-Za-z0-9][!#-;=?-\[\]_a-z~]*\z)";

bool usesBrowser = false;
std::string lastOpened;

/// The link is one argument of the program: no shell sees it.
bool LaunchBrowser(std::string url) {
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        engine::Log::Warning("UrlOpener", "There is no xdg-open to open " + url);
        return false;
    }
    // Waits for the child on a thread of its own, so the game does not block and the ended process
    // does not linger as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    if (!engine::Regex::IsMatch(url, kAllowedLinks)) {
        engine::Log::Warning("UrlOpener", "Refusing a link that is neither a web nor a store link");
        return false;
    }
    lastOpened = url;
    // With the browser off, remembering the link already counts as success.
    return !usesBrowser || LaunchBrowser(lastOpened);
}

const std::string& UrlOpener::LastOpened() { return lastOpened; }

}  // namespace corvane::platform
