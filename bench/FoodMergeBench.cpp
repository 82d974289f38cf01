// The merge of "成分表2020版読込" and zoravinctl import-foods: the whole
// delivered food file (2,538 foods) merged and its names normalised, once
// into an installation that holds every food already (each line updates)
// and once into one without foods (each line appends). Goal: well under a
// second.
#include "data/DataFiles.h"
#include "masters/FoodMasterMaintenance.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "support/TempInstall.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void BM_MergeDeliveredFoods(benchmark::State& state)
{
    const bool foodsHeld = state.range(0) != 0;
    TempInstall install;
    auto session = install.openSession();
    store::SchemaUpgrade(*session).runAll();
    const QSqlDatabase db = session->aaa();
    // The merge reads a file of the installation folder, as after a download.
    const QString file = install.file(u"syokuM2020.csv"_s);
    QFile::copy(data::DataFiles::path(u"foods2023.csv"_s), file);
    store::ScriptedPrompter prompter;
    if (foodsHeld)
        masters::FoodMasterMaintenance::mergeFile(db, file, prompter);
    int stored = 0;
    for (auto _ : state) {
        if (!foodsHeld) {
            state.PauseTiming();
            store::Sql::exec(db, u"DELETE FROM SyokuM"_s);
            state.ResumeTiming();
        }
        stored = masters::FoodMasterMaintenance::mergeFile(db, file, prompter);
    }
    if (stored != 2538 || !prompter.shown().isEmpty())
        state.SkipWithError("the delivered file did not merge whole");
    state.counters["foods"] = stored;
}
BENCHMARK(BM_MergeDeliveredFoods)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
