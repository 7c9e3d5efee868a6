// Opening the preview of a stored invoice, as "Preview and print" does on the UI thread: the PDF
// bytes from the store, the private file the view reads, Qt PDF loading it and rendering the
// first page at the size a wide window shows it on a high-density screen (A4 at 2 x 96 dpi).
// BM_PreviewBytes is the first step alone, to read the rest as a ratio of it.

#include "app_state.h"
#include "core/clock.h"
#include "ui/invoices/invoice_preview.h"

#include <QGuiApplication>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A store with one invoice of `lines` lines (a typical month is 10) for Acme Ltd.
struct Store {
    explicit Store(int lines)
    {
        Clock::set(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        state = std::make_unique<AppState>(Repo::open(dir.path()), dir.path());
        Repo &repo = state->repo();
        repo.setSetting(QStringLiteral("biz_name"), QStringLiteral("Northwind Studio"));
        repo.setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        repo.setSetting(QStringLiteral("biz_address"), QStringLiteral("12 Harbour Lane\nBristol BS1 4QA"));
        repo.setSetting(QStringLiteral("biz_bank:Sort code"), QStringLiteral("12-34-56"));
        Client client;
        client.id = repo.addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"), QStringLiteral("1 Market Street\nLeeds"));
        client.currency = QStringLiteral("GBP");
        QList<InvoiceLine> rows;
        for (int i = 0; i < lines; ++i)
            rows.append({QStringLiteral("Website redesign · sprint %1: templates, review and fixes").arg(i + 1), 30 + 17 * i, 6500});
        id = repo.createInvoice(client, QStringLiteral("2026-007"), QDate(2026, 12, 4).startOfDay(),
                                QDate(2026, 12, 18).startOfDay(), QDate(2026, 11, 1).startOfDay(),
                                QDate(2026, 12, 1).startOfDay(), rows, 2000, QStringLiteral("https://pay.example.com/i/7"),
                                QStringLiteral("Thank you for your business."), {});
    }
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    qint64 id = 0;
};

void BM_PreviewBytes(benchmark::State &state)
{
    Store store(int(state.range(0)));
    for (auto _ : state) {
        InvoicePreviewModel preview(store.state.get());
        preview.setInvoiceId(store.id);
        benchmark::DoNotOptimize(preview.ready());
    }
}
BENCHMARK(BM_PreviewBytes)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PreviewShown(benchmark::State &state)
{
    Store store(int(state.range(0)));
    for (auto _ : state) {
        InvoicePreviewModel preview(store.state.get());
        preview.setInvoiceId(store.id);
        QPdfDocument document;
        document.load(preview.source().toLocalFile());
        const QSizeF points = document.pagePointSize(0);
        const QImage page = document.render(0, (points * 2.0 * 96.0 / 72.0).toSize());
        if (page.isNull())
            state.SkipWithError("the first page did not render");
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_PreviewShown)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts, the PDF writer and Qt PDF need one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
