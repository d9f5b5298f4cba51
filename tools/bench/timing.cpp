/*
 * Weighs two pieces of work by the seconds per call that Google Benchmark measures, a round of one
 * and then a round of the other. CompareTimes only wraps its work in SecondsOf, while
 * CompareOwnTimes takes callables that return the seconds to count. The smallest mean of each goes
 * to Compare.
 */
#include "bench/bench.h"
#include "bench/measure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace lumbrix::bench {
namespace {

constexpr double RoundSeconds = 0.05;

class QuietReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The accumulated time is the sum over all iterations: 0.06 s in 30 iterations make 0.002
        // s a call.
        seconds = runs.front().real_accumulated_time / static_cast<double>(runs.front().iterations);
    }

    double seconds = 0;
};

/// The mean of as many calls as fill a round.
double TimeRound(const std::function<double()>& work)
{
    const auto loop = [&](benchmark::State& state) {
        while (state.KeepRunning())
            state.SetIterationTime(work());
    };
    // The registry is global, so without this each round would also run the earlier ones, whose
    // loops refer to work that may be gone.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("round", loop)->UseManualTime()->MinTime(RoundSeconds);
    QuietReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.seconds;
}

} // namespace

void CompareTimes(const Comparison& comparison, const Work& ours, const Work& yardstick, int rounds)
{
    CompareOwnTimes(
        comparison, [&] { return SecondsOf(ours); }, [&] { return SecondsOf(yardstick); }, rounds);
}

void CompareOwnTimes(const Comparison& comparison, const std::function<double()>& ours,
                     const std::function<double()>& yardstick, int rounds)
{
    // Whatever else the machine does only ever adds time, so the best round is the truest.
    double bestOurs = std::numeric_limits<double>::infinity();
    double bestYardstick = bestOurs;
    for (int round = 0; round < rounds; ++round) {
        bestOurs = std::min(bestOurs, TimeRound(ours));
        bestYardstick = std::min(bestYardstick, TimeRound(yardstick));
    }
    Compare(comparison, bestOurs, bestYardstick, Unit::Seconds);
}

} // namespace lumbrix::bench
