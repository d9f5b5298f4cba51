#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace lumbrix {

/// Keeps a listener subscribed for as long as it lives. It may outlive the signal.
using Subscription = std::shared_ptr<void>;

/// Tells any number of listeners, in the order they subscribed, that something happens.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Listener listener)
    {
        std::erase_if(listeners, [](const auto& entry) { return entry.expired(); });
        auto subscription = std::make_shared<Listener>(std::move(listener));
        listeners.emplace_back(subscription);
        return subscription;
    }

    void notify(Args... args) const
    {
        // Walks a copy, since a listener may subscribe another.
        for (const auto& entry : std::vector(listeners)) {
            if (const auto listener = entry.lock())
                (*listener)(args...);
        }
    }

private:
    std::vector<std::weak_ptr<Listener>> listeners;
};

} // namespace lumbrix
