#pragma once

// Stores of realistic and extreme size for the benchmarks, generated once (deterministically) and
// cached under /tmp/hourwell-bench/.
//
// Shape of both stores (ids are fixed, so benchmarks may name them):
// - 30 clients (ids 1..30) in GBP, EUR, USD and JPY; each is active for about 20 months of the
//   ten years, so about five clients are active at any time. Clients 26..30 are active at the end.
// - 80 projects (ids 1..80): clients 1..20 have three, clients 21..30 two; every seventh project
//   is not billable.
// - Time entries on every weekday of the ten years before benchNow(), on the projects of the
//   clients active that month. The first three years carry Harvest import keys.
// - About 600 invoices (one per client and month with billable time) with their lines and
//   billed entries; invoices older than two months are paid.
// - Unbilled time: the current month for every client, the previous month for half of them,
//   and all time on non-billable projects. One running entry started 47 minutes before benchNow().
// - Settings of an onboarded user (business identity, last invoice number, last project).

#include <QDateTime>
#include <QString>

enum class StoreSize {
    TenYears,  // a busy freelancer's ten years: about 40 entries a week, ~20,800 entries
    Million,   // the same shape with 1,000,000 entries
};

// The instant the stores end at; set Clock to it when a benchmark depends on "now".
QDateTime benchNow();

// Path of the cached data folder holding hourwell.db for `size`, generated on first use.
// Treat it as read-only: copy it (copyBenchStore) before anything writes to it.
QString benchStore(StoreSize size);

// Copies the cached store's hourwell.db into `destFolder` (created when missing, an existing
// hourwell.db replaced) and returns `destFolder`.
QString copyBenchStore(StoreSize size, const QString &destFolder);

// Writes a fresh store of `size` into `folder` (which must not hold hourwell.db yet); returns the
// number of time entries written. benchStore() calls it; exposed for tests of the generator.
qint64 generateBenchStore(StoreSize size, const QString &folder);
