#include "game/flow/Attachments.h"

#include "engine/support/Boundary.h"

namespace corvane::flow {

REGISTER(Attachments);

void Attachments::Awake() {
    if (persistent) DontDestroyOnLoad(this);
    for (const std::string& path : ContentIndex::EndingWith(".in-" + place + ".xml")) {
        const Template<> attachment(path.substr(0, path.rfind('.')));
        Guard(path, [&] { attachment.Instantiate(this); });
    }
}

}  // namespace corvane::flow
