/*
 * Passes the first argument, or an empty string, to the benchmarks and turns their result into the
 * exit status.
 */
#include "bench/bench.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    return lumbrix::bench::RunBenchmarks(argc > 1 ? argv[1] : "") ? EXIT_SUCCESS : EXIT_FAILURE;
}
