// Building the invoice PDF, as the editor's preview and the share and print actions do on the UI
// thread. Arg = number of lines: 10 is a typical month, 500 an extreme one (about 25 pages).
// Read the 500-line time against the 10-line one: the cost should grow about linearly.

#include "core/country.h"
#include "core/einvoice_model.h"
#include "core/units.h"
#include "documents/invoice_pdf.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Cjk: a Chinese client and Chinese line descriptions, drawn from the system's CJK face.
// Emoji: emoji in the client's name and every line, which also puts them into the text layer.
enum class Script { Latin, Cjk, Emoji };

void invoicePdf(benchmark::State &state, Script script)
{
    const bool cjk = script == Script::Cjk;
    const bool emoji = script == Script::Emoji;
    SellerIdentity seller;
    seller.country = countryOf(QStringLiteral("GB"));
    seller.name = QStringLiteral("Northwind Studio");
    seller.address = QStringLiteral("12 Harbour Lane\nBristol BS1 4QA");
    seller.tax = {{QStringLiteral("VAT number"), QStringLiteral("GB123456789")}};
    seller.bank = {{QStringLiteral("Account holder"), QStringLiteral("Northwind Studio Ltd")},
                   {QStringLiteral("Sort code"), QStringLiteral("12-34-56")},
                   {QStringLiteral("Account number"), QStringLiteral("12345678")}};
    Client client;
    client.name = cjk ? QStringLiteral("北京云端科技有限公司")
                      : emoji ? QStringLiteral("Rocket 🚀 Labs 🎉") : QStringLiteral("Acme Ltd");
    client.address = cjk ? QStringLiteral("朝阳区建国路88号\n北京 100022") : QStringLiteral("1 Market Street\nLeeds LS1 6DT");

    QList<InvoiceLine> lines;
    for (int i = 0; i < state.range(0); ++i)
        lines.append({(cjk ? QStringLiteral("网站改版 · 第%1期：模板、审阅与修复")
                           : emoji ? QStringLiteral("Website redesign 🚀 sprint %1: templates 👍🏽 and fixes 🛸")
                                   : QStringLiteral("Website redesign · sprint %1: templates, review and fixes"))
                          .arg(i + 1),
                      30 + i % 400, 6500});
    Invoice invoice;
    invoice.number = QStringLiteral("2026-007");
    invoice.currency = QStringLiteral("GBP");
    invoice.taxBp = 2000;
    for (const InvoiceLine &l : lines)
        invoice.subtotal += amountFor(l.minutes, l.rateMinor);
    invoice.tax = invoice.subtotal / 5;
    invoice.total = invoice.subtotal + invoice.tax;
    invoice.issued = QDate(2026, 12, 4).startOfDay();
    invoice.due = QDate(2026, 12, 18).startOfDay();
    invoice.notes = QStringLiteral("Thank you for your business.");
    invoice.payLink = QStringLiteral("https://pay.example.com/i/2026-007");

    const InvoiceModel model = invoiceModel(seller, client, invoice, lines, EInvoiceFormat::None);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = buildInvoicePdf(model);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = double(bytes);
}
void BM_InvoicePdf(benchmark::State &state)
{
    invoicePdf(state, Script::Latin);
}
void BM_InvoicePdfCjk(benchmark::State &state)
{
    invoicePdf(state, Script::Cjk);
}
void BM_InvoicePdfEmoji(benchmark::State &state)
{
    invoicePdf(state, Script::Emoji);
}
BENCHMARK(BM_InvoicePdf)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicePdfCjk)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicePdfEmoji)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts and the PDF writer need one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
