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

    /// The model is of a format that is no longer read, which the user must be told.
    virtual void OnModelTooOld(const std::string& /*name*/) {}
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
