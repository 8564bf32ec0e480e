#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks and reports each measured case as a ratio to the raw
// baseline measured in the same run, with its goal. The median of the repetitions is
// used where there are repetitions. Goals are judged on CPU time, which other processes
// on a shared machine disturb far less than wall-clock time; both ratios are printed.
namespace bench {

struct RatioGoal
{
    std::string measured;
    std::string baseline;
    double goal;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_times.count(run.run_name.function_name)))
                m_times[run.run_name.function_name] = { toMilliseconds(run, run.GetAdjustedRealTime()),
                                                        toMilliseconds(run, run.GetAdjustedCPUTime()) };
        }
    }

    // Prints the ratios; false when a goal is missed or a case did not run.
    bool reportRatios(const std::vector<RatioGoal> &goals) const
    {
        bool allMet = true;
        std::printf("\n%-28s %10s %10s %10s %10s %9s %9s %6s\n", "case", "real ms", "base real", "cpu ms",
                    "base cpu", "real x", "cpu x", "goal");
        for (const RatioGoal &g : goals) {
            const auto measured = m_times.find(g.measured);
            const auto baseline = m_times.find(g.baseline);
            if (measured == m_times.end() || baseline == m_times.end() || baseline->second.cpu <= 0) {
                std::printf("%-28s did not run\n", g.measured.c_str());
                allMet = false;
                continue;
            }
            const Times &m = measured->second;
            const Times &b = baseline->second;
            const double ratio = m.cpu / b.cpu;
            allMet = allMet && ratio <= g.goal;
            std::printf("%-28s %10.3f %10.3f %10.3f %10.3f %9.2f %9.2f %6.1f%s\n", g.measured.c_str(), m.real, b.real,
                        m.cpu, b.cpu, m.real / b.real, ratio, g.goal, ratio <= g.goal ? "" : "  MISSED");
        }
        return allMet;
    }

private:
    struct Times
    {
        double real;
        double cpu;
    };

    static double toMilliseconds(const Run &run, double time)
    {
        return time / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
    }

    std::map<std::string, Times> m_times;
};

inline int RunWithRatios(int argc, char **argv, const std::vector<RatioGoal> &goals)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.reportRatios(goals) ? 0 : 1;
}

} // namespace bench
