// The nutrient expansion of a whole year, next to the bare time of its query
// read to the end: the expansion should cost little beyond reading.
#include "YearOfMenus.h"

#include "menu/NutrientExpansion.h"
#include "store/Prompter.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kFrom(2024, 4, 1);
const QDate kTo(2025, 3, 31);

void BM_ExpandYear(benchmark::State& state)
{
    static YearOfMenus year;
    const QSqlDatabase aaa = year.session().aaa();
    // The yardstick: the query alone, read to the end, best of five.
    double bare = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(menu::NutrientExpansion::readExpansionQuery(
            aaa, menu::NutrientExpansion::kBothTargets, kFrom, kTo));
        bare = std::min(bare, t.nsecsElapsed() / 1e6);
    }
    store::ScriptedPrompter prompter;
    double best = 1e9;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rows = menu::NutrientExpansion::expandMenus(
            aaa, year.session().ahm(), menu::NutrientExpansion::kBothTargets, kFrom, kTo, prompter);
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    state.counters["rows"] = rows;
    state.counters["bare_query_ms"] = bare;
    state.counters["expansion_ms"] = best;
    state.counters["ratio"] = best / bare;
}
BENCHMARK(BM_ExpandYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
