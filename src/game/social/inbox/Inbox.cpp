/*
 * Holds the inbox's synced record under its key and registers the module that resolves its system.
 */
#include "game/social/inbox/Inbox.h"

#include "game/persistence/entry/GameModule.h"

namespace corvane::social {

namespace {

const persistence::SyncedRecord<InboxData> inboxRecord{kInboxKey};

const persistence::GameModule module({.name = "Inbox", .forceResolve = [] { InboxSystem::Me(); }});

}  // namespace

// Returns a reference, so a caller's edits change the shared record itself.
InboxData& InboxSystem::Data() { return *inboxRecord; }

}  // namespace corvane::social
