/*
 * Runs two programs as child processes and prints how their time and peak memory compare.
 * ComparePairs calls RunPairs, which makes one verifying run of each side, compares the last lines
 * they print, then alternates timed runs and takes medians. RunProcess does a single run: the
 * child learns its mode from BENCH_VERIFY, and the parent collects output, exit status and rusage.
 * A failed side raises an exception, which ComparePairs turns into a FAILED line and an all-zero
 * result.
 */
#include "Pairs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    std::string lastLine;
};

// Starts the command, waits for it and reads its rusage; stdout is captured, stderr passes through.
Run RunProcess(const std::vector<std::string>& command, bool verify)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("BENCH_VERIFY", verify ? "1" : "0", 1);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        // There is no PATH search, so the command must start with a path. The call returns just on
        // failure, and 127 then marks the side as failed.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read loop below would never see the
    // end of the output.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    // Read to the end before waiting: a child that fills the pipe would block and not exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // Reports this child's usage, whereas RUSAGE_CHILDREN would hold the largest peak so far.
    // Linux gives ru_maxrss in KiB, hence the division by 1024.
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("benchmark side failed: " + command.front());
    // Without this a final line break would make the last line empty.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    const size_t lineStart = output.rfind('\n');
    return {seconds, double(usage.ru_maxrss) / 1024.0, lineStart == std::string::npos ? output : output.substr(lineStart + 1)};
}

double Median(std::vector<double> values)
{
    // Needs at least one value, which the minimum of 5 pairs ensures. The values 1, 2, 3 and 10
    // give 2.5.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

PairsResult RunPairs(const std::string& name, const Side& ours, const Side& reference)
{
    const char* configured = std::getenv("BENCH_PAIRS");
    // Text that is no number reads as 0, so that and 3 both become 5, while 20 stays 20.
    const int pairs = std::max(5, configured ? std::atoi(configured) : 5);
    const Run oursCheck = RunProcess(ours.command, true);
    const Run referenceCheck = RunProcess(reference.command, true);
    const bool same = oursCheck.lastLine == referenceCheck.lastLine;
    const char* verdict = !same ? "VALUES DIFFER" : oursCheck.lastLine.empty() ? "no values to check" : "values same";

    std::vector<double> oursSeconds, referenceSeconds, ratios, oursPeaks, referencePeaks;
    for (int i = 0; i < pairs; ++i) {
        const Run a = RunProcess(ours.command, false);
        const Run b = RunProcess(reference.command, false);
        oursSeconds.push_back(a.seconds);
        referenceSeconds.push_back(b.seconds);
        // The two runs of a pair are neighbours in time, so a slow spell of the machine tends to
        // hit both. The printed ratio is the median of these, not the quotient of the two medians.
        ratios.push_back(a.seconds / b.seconds);
        oursPeaks.push_back(a.peakMiB);
        referencePeaks.push_back(b.peakMiB);
    }
    const PairsResult result{Median(oursSeconds), Median(oursPeaks), Median(referenceSeconds), Median(referencePeaks)};
    std::printf("%-44s ours %7.3f s  ref %7.3f s  ratio %5.2f (%4.2f-%4.2f, %d pairs)  peak %7.1f / %7.1f MiB  %s\n",
                name.c_str(), result.oursSeconds, result.referenceSeconds, Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                pairs, result.oursPeakMiB, result.referencePeakMiB, verdict);
    if (!same)
        std::printf("    ours: %s\n    ref:  %s\n", oursCheck.lastLine.c_str(), referenceCheck.lastLine.c_str());
    std::fflush(stdout);
    return result;
}

} // namespace

PairsResult ComparePairs(const std::string& name, const Side& ours, const Side& reference)
{
    try {
        return RunPairs(name, ours, reference);
    } catch (const std::exception& e) {
        std::printf("%-44s FAILED: %s\n", name.c_str(), e.what());
        std::fflush(stdout);
        return {};
    }
}

std::string ProgramFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    std::string self(path, size_t(n));
    return self.substr(0, self.rfind('/'));
}

} // namespace bench
