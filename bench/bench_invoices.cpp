// The invoicing screens' work per frame: the Invoices screen's refresh on the ten-year store (it
// rebuilds on every notification) and the invoice editor's recomputation per keystroke on an
// invoice of 100 lines (totals, readiness and the texts the sheet shows). Both must stay under
// 1 ms. BM_Invoices, the store's read alone, is the part of the refresh the screen cannot avoid.

#include "support/generate.h"

#include "app_state.h"
#include "core/clock.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoices.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

AppState &tenYears()
{
    static QTemporaryDir dir;
    static std::unique_ptr<AppState> state;
    if (!state) {
        copyBenchStore(StoreSize::TenYears, dir.path());
        state = std::make_unique<AppState>(Repo::open(dir.path()), dir.path());
    }
    Clock::set(benchNow());
    return *state;
}

void BM_Invoices(benchmark::State &state)
{
    Repo &repo = tenYears().repo();
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.invoices());
}

void BM_InvoicesRefresh(benchmark::State &state)
{
    InvoicesModel model(&tenYears());
    if (model.rows()->rows().size() < 500)
        state.SkipWithError("expected the ten-year store's invoices");
    for (auto _ : state)
        model.refresh();
}

// One keystroke in the time field of line 50 of 100: the line parsed again, the totals, the
// readiness rows and the e-invoice check, and the three totals texts the sheet reads.
void BM_EditorKeystroke(benchmark::State &state)
{
    AppState &app = tenYears();
    const Client client = app.repo().clients().first();
    InvoiceEditorModel editor(&app, client, std::nullopt, std::nullopt, std::nullopt);
    while (editor.lines()->rowCount() < 100) {
        editor.addLine();
        editor.setLineText(editor.lines()->rowCount() - 1, InvoiceLinesModel::Description, QStringLiteral("Work"));
    }
    editor.setTaxText(QStringLiteral("20"));
    const QString times[2] = {QStringLiteral("1:30"), QStringLiteral("1:35")};
    int i = 0;
    for (auto _ : state) {
        editor.setLineText(50, InvoiceLinesModel::Time, times[++i & 1]);
        benchmark::DoNotOptimize(editor.subtotalText());
        benchmark::DoNotOptimize(editor.taxAmountText());
        benchmark::DoNotOptimize(editor.totalText());
        benchmark::DoNotOptimize(editor.ready());
    }
    if (!editor.ready())
        state.SkipWithError("the 100 lines should be ready");
}

}  // namespace

BENCHMARK(BM_Invoices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvoicesRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystroke)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
