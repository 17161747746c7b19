// The solver on generated boards of 8 x 8 and 12 x 12 cells: states explored a second,
// each search bounded so that a run takes the same work whatever the board's verdict.
#include <benchmark/benchmark.h>

#include "tools/levels/generator.hpp"
#include "tools/levels/solver.hpp"

namespace {

using namespace kerbside_rules;

void SolveBoards(benchmark::State& run, int side, int buses, int colours) {
    GenerateOptions options;
    options.cols = side;
    options.rows = side;
    options.colours = colours;
    options.buses = buses;
    options.maxMoves = buses * 3;
    options.tunnels = side / 4;
    options.reserved = side / 4;
    options.walls = side / 2;
    std::vector<BoardRules> boards;
    for (std::uint64_t seed = 1; boards.size() < 8; ++seed) {
        const auto level = RandomBoard(options, seed);
        if (level) boards.push_back(std::get<BoardRules>(BoardRules::FromLevel(*level, 5, 3)));
    }
    const SolveLimits limits{.maxStates = 200'000, .timeoutSeconds = 60.0};
    std::int64_t states = 0;
    std::size_t next = 0;
    for (auto _ : run) {
        const Solution solution = Solve(boards[next++ % boards.size()], limits);
        states += solution.states;
        benchmark::DoNotOptimize(solution.taps.data());
    }
    run.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

void BM_Solve8x8(benchmark::State& run) { SolveBoards(run, 8, 16, 5); }
void BM_Solve12x12(benchmark::State& run) { SolveBoards(run, 12, 40, 7); }

BENCHMARK(BM_Solve8x8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve12x12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
