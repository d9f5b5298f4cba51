#pragma once

#include <string>

namespace lumbrix {

/// How the loaders tell the windows what they do. By itself it ignores everything.
class LoadObserver {
public:
    virtual ~LoadObserver() = default;

    /// A loader has asked the archives for this file, which may be missing.
    virtual void OnFileOpened(const std::string& /*name*/) {}

    virtual void OnModelDropped() {}

    /// Something that the user must be shown in an error box.
    virtual void OnLoadError(const std::string& /*title*/, const std::string& /*message*/) {}
};

/// The observer to report to; there always is one.
LoadObserver& CurrentLoadObserver();

/// Makes an observer the current one while it lives.
class [[nodiscard]] LoadObservation {
public:
    explicit LoadObservation(LoadObserver& observer);
    LoadObservation(const LoadObservation&) = delete;
    LoadObservation& operator=(const LoadObservation&) = delete;
    ~LoadObservation();

private:
    LoadObserver* previous;
};

} // namespace lumbrix
