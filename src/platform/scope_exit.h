#pragma once

#include <utility>

namespace lumbrix {

/// Runs a function, which must not fail, on every way out of a scope.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function onExit) : function(std::move(onExit)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { function(); } // NOLINT(bugprone-exception-escape)

private:
    Function function;
};

/// Gives a variable another value until the end of the scope.
template <class T, class Value>
[[nodiscard]] auto Override(T& variable, Value&& value)
{
    return ScopeExit([&variable, before = std::exchange(variable, std::forward<Value>(value))] {
        variable = before;
    });
}

} // namespace lumbrix
