// Applying the food-group ranges, as every close of the food-group screen
// does: the delivered 2,538 foods and both classifications' ranges.
#include "masters/FoodGroupRanges.h"
#include "masters/InitialData.h"
#include "store/SchemaUpgrade.h"
#include "support/TempInstall.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ApplyFoodGroupRanges(benchmark::State& state)
{
    TempInstall install;
    auto session = install.openSession();
    store::SchemaUpgrade(*session).runAll();
    masters::InitialData::load(*session);
    for (auto _ : state)
        masters::FoodGroupRanges::ApplyRanges(session->aaa());
}
BENCHMARK(BM_ApplyFoodGroupRanges)->Unit(benchmark::kMillisecond);

} // namespace
