#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Serialize.h"

namespace corvane::persistence {

class KeyFiles;

/// What analytics heard in the steps of the store, kept in the journal (`__toldList`) with their
/// saves until the logs hold it: the lines of a step until it is on disk, and those owed until
/// they are settled. The store's one outbox: a feature keeps none of its own.
class Outbox {
public:
    /// The journal's key.
    static constexpr const char* kKey = "__toldList";

    /// Reads the journal, and writes what a kill left in it: its steps are on disk.
    explicit Outbox(KeyFiles& files);

    /// Keeps the lines that a step told with its saves, still held back; the batch that marks
    /// them in the logs, or none when the step writes nothing and so needs no keeping.
    std::string Keep(const Json& told, bool isStepWriting);
    /// Once the step is on the disk: its lines reach the logs, and leave the journal with the next
    /// write.
    void Send(const Json& told, const std::string& batch);
    /// Keeps lines that leave once they are taken, or at the next launch, and never once forgiven.
    void Owe(const std::string& name, const Json& told);
    bool IsOwed(const std::string& name) const;
    /// The lines owed under `name`, struck off; none when none are.
    std::vector<Json> TakeOwed(const std::string& name);
    void Forgive(const std::string& name);
    /// Reads the journal again, as a step that wrote it and was forgotten leaves it.
    void Reread();

    /// Lines that analytics heard during a step, kept with its saves until they are written: those
    /// of the step itself (no `owed`) as soon as it is on disk, owed ones when they are settled.
    struct Batch {
        std::string id;  ///< marks its lines in the logs, so that none is written twice
        std::string owed;
        Json lines;
        FIELDS(id, owed, lines)
    };
    struct List {
        std::int64_t made = 0;  ///< batches ever made in this folder, which names the next one
        std::vector<Batch> batches;
        FIELDS(made, batches)
    };

private:
    /// Unique in the folder, also where the list was lost: the launch's time goes with the count.
    std::string NewBatchId();
    void Read();
    void Write();

    KeyFiles& files;
    List list;
    std::int64_t openedAt;
};

}  // namespace corvane::persistence
