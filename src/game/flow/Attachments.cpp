/*
 * Turns the template files whose names end in this object's place into children of it, each made
 * under its own guard.
 */
#include "game/flow/Attachments.h"

#include "engine/support/Boundary.h"

namespace corvane::flow {

REGISTER(Attachments);

void Attachments::Awake() {
    if (persistent) DontDestroyOnLoad(this);
    int next = 0;
    for (const std::string& path : ContentIndex::EndingWith(".in-" + place + ".xml")) {
        const Template<> attachment(path.substr(0, path.rfind('.')));
        Guard(path, [&] {
            const Ref<GameObject> copy = attachment.Instantiate(this);
            // Counting up keeps path order; a fixed index of 0 would reverse it.
            if (first) copy->SetSiblingIndex(next++);
        });
    }
}

}  // namespace corvane::flow
