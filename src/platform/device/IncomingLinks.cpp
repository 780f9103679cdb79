/*
 * Passes each link to the current listener, or queues it until Listen is given one.
 */
#include "platform/device/IncomingLinks.h"

#include <utility>
#include <vector>

namespace corvane::platform {

namespace {

struct Links {
    IncomingLinks::Listener listener;
    std::vector<std::string> waiting;
};

Links& State() {
    static Links links;
    return links;
}

}  // namespace

void IncomingLinks::Listen(Listener listener) {
    Links& links = State();
    links.listener = std::move(listener);
    // An empty listener stops delivery, and links wait again.
    if (!links.listener) return;
    // The queue is emptied before the first call, so the loop walks a list nothing else can
    // change.
    for (const std::string& url : std::exchange(links.waiting, {})) links.listener(url);
}

void IncomingLinks::Receive(std::string_view url) {
    Links& links = State();
    if (links.listener) return links.listener(std::string(url));
    links.waiting.emplace_back(url);
}

}  // namespace corvane::platform
