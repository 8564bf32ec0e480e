#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks and reports each measured case as a ratio to the raw
// baseline measured in the same run, with its goal. The median of the repetitions is
// used where there are repetitions.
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
            if (median || run.run_type == Run::RT_Iteration && !m_times.count(run.run_name.function_name))
                m_times[run.run_name.function_name] = toMilliseconds(run);
        }
    }

    // Prints the ratios; false when a goal is missed or a case did not run.
    bool reportRatios(const std::vector<RatioGoal> &goals) const
    {
        bool allMet = true;
        std::printf("\n%-36s %12s %12s %8s %8s\n", "case", "ms", "baseline ms", "ratio", "goal");
        for (const RatioGoal &g : goals) {
            const auto measured = m_times.find(g.measured);
            const auto baseline = m_times.find(g.baseline);
            if (measured == m_times.end() || baseline == m_times.end() || baseline->second <= 0) {
                std::printf("%-36s did not run\n", g.measured.c_str());
                allMet = false;
                continue;
            }
            const double ratio = measured->second / baseline->second;
            allMet = allMet && ratio <= g.goal;
            std::printf("%-36s %12.3f %12.3f %8.2f %7s%.1f%s\n", g.measured.c_str(), measured->second,
                        baseline->second, ratio, "<=", g.goal, ratio <= g.goal ? "" : "  MISSED");
        }
        return allMet;
    }

private:
    static double toMilliseconds(const Run &run)
    {
        const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        return run.GetAdjustedRealTime() / perUnit * 1000.0;
    }

    std::map<std::string, double> m_times;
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
