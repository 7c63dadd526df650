#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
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

// Shows the usual table, a repeated benchmark by its aggregates alone, and keeps the median time and
// counters of each benchmark (those of its one run when it is not repeated) and the values of each of its
// repetitions, so that a program can print its comparisons after the table. The machine may be busy: a
// comparison is the median of the ratios of the repetitions taken in turn (the first of one side against
// the first of the other, and so on), which a busy spell moves far less than a ratio of two medians taken
// apart. A benchmark that leaves its repetitions to the aggregates (DisplayAggregatesOnly) hides them
// from this reporter too, so none here does.
class TMedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool repeated = run.repetitions > 1;
            if (!aggregate && !run.error_occurred) {
                KeepRepetition(run);
                if (!repeated)
                    KeepMedian(run);
            } else if (aggregate && run.aggregate_name == "median") {
                KeepMedian(run);
            }
            if (aggregate || !repeated)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    bool Has(const std::string& benchmark) const { return times_.count(benchmark) != 0; }
    // The median real time of a benchmark (its name with any captured arguments); 0 when it did not run.
    double Time(const std::string& benchmark) const { return Find(times_, benchmark); }
    // The median of one of a benchmark's counters; 0 when there is none.
    double Counter(const std::string& benchmark, const std::string& counter) const
    {
        return Find(counters_, benchmark + "/" + counter);
    }
    // The median of the ratios of one benchmark's real time per iteration to another's, repetition by
    // repetition; 0 when either did not run.
    double Ratio(const std::string& benchmark, const std::string& against) const
    {
        return MedianRatio(benchmark, against);
    }
    // The same of one of their counters.
    double CounterRatio(
        const std::string& benchmark, const std::string& against, const std::string& counter) const
    {
        return MedianRatio(benchmark + "/" + counter, against + "/" + counter);
    }

private:
    void KeepMedian(const Run& run)
    {
        const std::string& name = run.run_name.function_name;
        times_[name] = run.GetAdjustedRealTime();
        for (const auto& [counterName, counter] : run.counters)
            counters_[name + "/" + counterName] = counter.value;
    }

    void KeepRepetition(const Run& run)
    {
        const std::string& name = run.run_name.function_name;
        const auto index = static_cast<std::size_t>(std::max<int64_t>(run.repetition_index, 0));
        const auto keep = [index](std::vector<double>& values, double value) {
            values.resize(std::max(values.size(), index + 1), std::numeric_limits<double>::quiet_NaN());
            values[index] = value;
        };
        keep(repetitions_[name], run.real_accumulated_time / static_cast<double>(run.iterations));
        for (const auto& [counterName, counter] : run.counters)
            keep(repetitions_[name + "/" + counterName], counter.value);
    }

    double MedianRatio(const std::string& key, const std::string& againstKey) const
    {
        const auto values = repetitions_.find(key);
        const auto against = repetitions_.find(againstKey);
        if (values == repetitions_.end() || against == repetitions_.end())
            return 0;
        std::vector<double> ratios;
        const std::size_t pairs = std::min(values->second.size(), against->second.size());
        for (std::size_t i = 0; i < pairs; ++i) {
            const double ratio = values->second[i] / against->second[i];
            if (std::isfinite(ratio))
                ratios.push_back(ratio);
        }
        if (ratios.empty())
            return 0;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t middle = ratios.size() / 2;
        return ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    }

    static double Find(const std::map<std::string, double>& values, const std::string& key)
    {
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
    // Per benchmark, and per benchmark and counter: the value of each repetition, in the order they ran.
    std::map<std::string, std::vector<double>> repetitions_;
};
