#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/http/Http.h"

namespace corvane::platform {

/// The fetching of one label. It can be awaited, and ends once, on a later frame.
struct BundleDownload {
    bool IsDone() const { return isDone; }
    bool HasSucceeded() const { return isDone && error.empty(); }
    /// From 0 to 1.
    float Progress() const;

    WebRequest request;
    std::string error;
    bool isDone = false;
    bool hasStarted = false;  ///< false when there was nothing to fetch
};

/// Content that is fetched from the services' storage when it is needed. A catalogue gives each
/// label its folder, size and hash; a label that it does not list is part of the install.
class ContentBundles {
public:
    /// How much of the label is not on the device; empty if the catalogue cannot be read.
    /// A file that does not match its hash is not on the device.
    static std::optional<std::int64_t> MissingBytes(const std::string& label);
    static bool IsOnDevice(const std::string& label) { return MissingBytes(label) == 0; }
    /// Joins a download of the label that is under way.
    static Shared<BundleDownload> Download(const std::string& label);
    /// The label of a path in the content folder; empty for common content.
    static std::string LabelOf(std::string_view contentPath);

    /// Counted: from the first `Acquire` the label's files are read from its bundle, and the last
    /// `Release` unloads its templates and data. False if it is not on the device.
    static bool Acquire(const std::string& label);
    static void Release(const std::string& label);

    /// Takes over the catalogue of the services, and answers whether it could be fetched.
    static void UpdateCatalog(Action<bool> done);
};

/// Holds a label for as long as it lives.
class BundleHold {
public:
    explicit BundleHold(std::string label)
        : label(std::move(label)), isHeld(ContentBundles::Acquire(this->label)) {}
    BundleHold(const BundleHold&) = delete;
    ~BundleHold() {
        if (isHeld) ContentBundles::Release(label);
    }

    const std::string label;
    const bool isHeld;
};

}  // namespace corvane::platform
