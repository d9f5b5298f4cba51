#pragma once

// Speed is stated as a ratio to a yardstick that is measured in the same run, so that the limits
// mean the same on every machine. A file of this folder adds its rows to the table like this:
//
//     const Benchmark sorting("lists/sort", [] {
//         CompareTimes({"Sorting the items", "std::sort", 1.5}, [] { ... }, [] { ... });
//     });

#include <functional>
#include <string>

namespace lumbrix::bench {

/// Registers a function that makes comparisons. It runs in a process of its own, with a display,
/// and need not clean up; when its work goes wrong it throws.
struct Benchmark {
    Benchmark(std::string name, std::function<void()> run);
};

struct Comparison {
    std::string what;
    std::string yardstick;
    /// The most that ours divided by the yardstick may be.
    double limit;
};

enum class Unit { Seconds, Bytes, Count };

/// Prints a row for two figures that the benchmark has measured itself. Against a yardstick of 0,
/// only 0 is ok.
void Compare(const Comparison& comparison, double ours, double yardstick, Unit unit);

using Work = std::function<void()>;

/// Enough for most work; work that lasts a round or more, and that other processes slow down
/// much, takes more of them.
inline constexpr int DefaultRounds = 9;

/// Times both in turns and compares the best round of each. Drawing must end with `glFinish`.
void CompareTimes(const Comparison& comparison, const Work& ours, const Work& yardstick,
                  int rounds = DefaultRounds);

/// The same for work that times only a part of itself, and returns those seconds. A round
/// lasts until they add up to 50 ms, so the rest should not take much longer than that part.
void CompareOwnTimes(const Comparison& comparison, const std::function<double()>& ours,
                     const std::function<double()>& yardstick, int rounds = DefaultRounds);

/// Throws unless the work came out right: the speed of a wrong result is worth nothing.
void Require(bool condition, const std::string& what);

/// Runs the benchmarks whose name contains `filter`; true when there are some and all are ok.
bool RunBenchmarks(std::string_view filter);

} // namespace lumbrix::bench
