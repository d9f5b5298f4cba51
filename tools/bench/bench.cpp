/*
 * Keeps the table of benchmarks, runs each in a forked process and prints their rows. Static
 * `Benchmark` objects fill the registry before `main`; `RunBenchmarks` filters it and forks for
 * each entry. `Compare` notes a miss inside the child, and the exit code carries it to the parent.
 */
#include "bench/bench.h"

#include "platform/text.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace lumbrix::bench {
namespace {

constexpr std::string_view RowFormat = "{:<6} {:<46} {:>10}  {:<38} {:>10} {:>6} {:>6}\n";

/// The exit code of a benchmark's process that has printed a row saying what is wrong.
constexpr int Reported = 3;

// Set in the child's own copy of the memory, so a miss does not mark the benchmarks after it.
bool missed = false;

// Built at its first use, because benchmarks in other source files register in no fixed order. The
// map also makes them run sorted by name.
std::map<std::string, std::function<void()>>& Registry()
{
    static std::map<std::string, std::function<void()>> benchmarks;
    return benchmarks;
}

std::string Figure(double value, Unit unit)
{
    // 1,572,864 bytes read "1.50 MiB"; 0.0005 seconds read "500.00 us" and 0.0025 read "2.50 ms".
    if (unit == Unit::Count)
        return fmt::format("{:.0f}", value);
    if (unit == Unit::Bytes)
        return fmt::format("{:.2f} MiB", value / (1 << 20));
    return value < 1e-3 ? fmt::format("{:.2f} us", value * 1e6)
                        : fmt::format("{:.2f} ms", value * 1e3);
}

/// Two decimals, or two digits for a ratio far below 1, whose limit would otherwise round to 0.
std::string Ratio(double value)
{
    return value >= 0.1 ? fmt::format("{:.2f}", value) : fmt::format("{:.2g}", value);
}

template <class... Cells>
void PrintRow(const Cells&... cells)
{
    fmt::print(RowFormat, cells...);
    // Text left in the buffer at a `fork` would be printed by both processes, and `_exit` would
    // drop the child's.
    std::fflush(stdout);
}

void PrintFailure(std::string_view name, std::string_view reason)
{
    fmt::print("FAILED {}: {}\n", name, reason);
    std::fflush(stdout);
}

/// In a process of its own, a benchmark finds the heap, the archives and GL untouched.
bool RunIsolated(const std::string& name, const std::function<void()>& run)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            run();
        } catch (const std::exception& error) {
            PrintFailure(name, error.what());
            _exit(Reported);
        }
        // `_exit` skips the exit handlers and static destructors that the child has inherited.
        _exit(missed ? Reported : EXIT_SUCCESS);
    }

    int status = -1;
    if (child > 0)
        waitpid(child, &status, 0);
    // A child that exits with `Reported` has printed its reason. A crash, another exit code or a
    // failed `fork`, which leaves -1, still needs a row here.
    if (status != 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == Reported))
        PrintFailure(name, "its process ended early");
    return status == 0;
}

} // namespace

Benchmark::Benchmark(std::string name, std::function<void()> run)
{
    Require(Registry().emplace(std::move(name), std::move(run)).second, "a name of its own");
}

void Compare(const Comparison& comparison, double ours, double yardstick, Unit unit)
{
    // Multiplies instead of dividing, so a yardstick of 0 is no special case. With a limit of 1.5,
    // 3 against 2 is just ok.
    const bool ok = ours <= yardstick * comparison.limit;
    missed = missed || !ok;
    PrintRow(ok ? "ok" : "MISS", comparison.what, Figure(ours, unit), comparison.yardstick,
             Figure(yardstick, unit), yardstick > 0 ? Ratio(ours / yardstick) : "-",
             Ratio(comparison.limit));
}

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error("expected " + what);
}

bool RunBenchmarks(std::string_view filter)
{
    std::erase_if(Registry(), [&](const auto& entry) { return !Contains(entry.first, filter); });
    if (Registry().empty()) {
        PrintFailure(filter, "no benchmark has this in its name");
        return false;
    }

    PrintRow("", "", "ours", "yardstick", "", "ratio", "limit");
    bool ok = true;
    // `RunIsolated` stands before `ok`, so that a failure does not keep the remaining benchmarks
    // from running.
    for (const auto& [name, run] : Registry())
        ok = RunIsolated(name, run) && ok;
    return ok;
}

} // namespace lumbrix::bench
