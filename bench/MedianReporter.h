#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Benchmark's own initialisation, with the repetitions of the benchmarks taking turns, so that a machine
// growing busier or quieter during the run weighs on each side of a comparison alike; a flag given on the
// command line still wins.
inline void InitializeInterleaved(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

// Shows the usual table and keeps the median time and counters of each repeated benchmark, so that a
// program can print its comparisons after the table. The machine may be busy: each comparison uses the
// medians of the repetitions.
class TMedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const std::string& name = run.run_name.function_name;
            times_[name] = run.GetAdjustedRealTime();
            for (const auto& [counterName, counter] : run.counters)
                counters_[name + "/" + counterName] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool Has(const std::string& benchmark) const { return times_.count(benchmark) != 0; }
    // The median real time of a benchmark (its name with any captured arguments); 0 when it did not run.
    double Time(const std::string& benchmark) const { return Find(times_, benchmark); }
    // The median of one of a benchmark's counters; 0 when there is none.
    double Counter(const std::string& benchmark, const std::string& counter) const
    {
        return Find(counters_, benchmark + "/" + counter);
    }

private:
    static double Find(const std::map<std::string, double>& values, const std::string& key)
    {
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};
