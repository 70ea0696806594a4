#pragma once

#include <string>
#include <vector>

namespace bench {

// One side of a comparison: a whole program run with its arguments.
struct Side {
    std::vector<std::string> command;
};

struct PairsResult {
    double oursSeconds = 0;
    double oursPeakMiB = 0;
    double referenceSeconds = 0;
    double referencePeakMiB = 0;
};

// Runs the two sides as whole processes, alternating: one warm-up pair that also checks that both
// print the same values line, then BENCH_PAIRS (at least 5) timed pairs. Prints one line: both
// medians, the median ratio with its min and max, both median peaks (from the finished child's
// rusage) and whether the values matched.
PairsResult ComparePairs(const std::string& name, const Side& ours, const Side& reference);

// The folder that holds this program, for finding the reference programs built beside it.
std::string ProgramFolder();

} // namespace bench
