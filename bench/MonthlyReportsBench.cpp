// The two monthly reports of one month of the one-year installation, as the
// screen and the command line make them: computed, laid out and written as
// a PDF file.
#include "YearOfMenus.h"

#include "components/ReportRenderer.h"
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"
#include "reports/monthly_quantities/MonthlyQuantityReport.h"
#include "store/Prompter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The year with its 18 food groups, the thirteen standards and a cost per
// child on every lunch.
YearOfMenus& year()
{
    static YearOfMenus year;
    static const bool ready = [] {
        const QSqlDatabase aaa = year.session().aaa();
        store::Transaction tx(aaa);
        for (int g = 0; g < 18; ++g)
            store::Sql::exec(aaa,
                             u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1, S2) VALUES "
                             u"(?, ?, ?, ?)"_s,
                             {g, u"食品群%1"_s.arg(g), 10.0 + g, 8.0 + g});
        for (int n = 0; n < 13; ++n)
            store::Sql::exec(aaa, u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (?, ?, ?, ?)"_s,
                             {n, u"栄養素%1"_s.arg(n), 100.0 + n, 90.0 + n});
        // The schema upgrade adds kin1, which the generated tables lack.
        if (!store::Sql::hasField(aaa, u"kondateM2"_s, u"kin1"_s))
            store::Sql::exec(aaa, u"ALTER TABLE kondateM2 ADD kin1 INTEGER"_s);
        store::Sql::exec(aaa, u"UPDATE kondateM2 SET kin1=250 WHERE K1=0"_s);
        tx.commit();
        return true;
    }();
    (void)ready;
    return year;
}

const reports::TotalsRequest kJune{QDate(2024, 6, 1), QDate(2024, 6, 30), 0, 60};

template <typename Report> void monthlyReport(benchmark::State& state)
{
    const store::Session& session = year().session();
    QTemporaryDir dir;
    store::ScriptedPrompter prompter;
    qsizetype pages = 0;
    for (auto _ : state) {
        const components::ReportDocument doc =
            Report::layout(Report::compute(session.aaa(), session.ahm(), kJune, prompter));
        components::ReportRenderer::writePdf(doc, dir.filePath(u"report.pdf"_s));
        pages = doc.pageCount();
    }
    state.counters["pages"] = double(pages);
}

void BM_MonthlyNutritionReport(benchmark::State& state)
{
    monthlyReport<reports::MonthlyNutritionReport>(state);
}
BENCHMARK(BM_MonthlyNutritionReport)->Unit(benchmark::kMillisecond);

void BM_MonthlyQuantityReport(benchmark::State& state)
{
    monthlyReport<reports::MonthlyQuantityReport>(state);
}
BENCHMARK(BM_MonthlyQuantityReport)->Unit(benchmark::kMillisecond);

} // namespace
