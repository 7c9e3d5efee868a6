#pragma once

// The periods the store writes on invoices and their lines, from the entries they bill. Used by
// creating and changing an invoice and by the schema step that back-fills old ones; each runs
// inside its caller's transaction.

#include <QDateTime>

struct sqlite3;

namespace invoiceperiods {

// Each line of `invoiceId` that names a project gets the days its billed entries of that
// project start on; then the invoice's period becomes the smallest one holding `from`..`to`
// (either invalid: none given) and every line period.
void write(sqlite3 *db, qint64 invoiceId, const QDateTime &from, const QDateTime &to);

// For every stored invoice: its lines are matched to the projects whose billed time they carry
// by their description (as lines were made: one per project, named after it), and the invoice's
// period runs from its earliest billed entry's day to its latest's. Invoices without billed
// entries keep none. Days are counted in the computer's time zone, which each one keeps.
void backfill(sqlite3 *db);

} // namespace invoiceperiods
