#pragma once

// What a client has worked and not yet invoiced, as the clients screens show it.

#include "store/repo.h"

#include <QDateTime>
#include <QHash>
#include <optional>

struct UnbilledSummary {
    qint64 amount = 0;               // minor units of the client's currency
    std::optional<QDateTime> since;  // start of the earliest unbilled entry; none when nothing is
    int minutes = 0;
    // Per billable project with unbilled time in the period: its minutes and rate.
    QHash<qint64, QPair<int, qint64>> byProject;

    // The period an invoice of this time covers: from the day of `since` up to tomorrow.
    QDateTime from() const;
    QDateTime to(const QDateTime &now) const;
};

// The client's finished, uninvoiced time on billable projects from the day of its earliest such
// entry up to the start of tomorrow. Each project's amount is rounded by itself before summing.
// An entry starting after tomorrow sets `since` but adds nothing.
UnbilledSummary unbilledFor(const Repo &repo, const Client &client, const QDateTime &now);

// unbilledFor of every client with unbilled time, from one read of the store; clients without
// any are absent.
QHash<qint64, UnbilledSummary> unbilledByClient(const Repo &repo, const QDateTime &now);
