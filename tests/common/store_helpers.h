#pragma once

#include "store/repo.h"

#include <QDateTime>

// A local date-time, for test data.
inline QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The first column of the first row of `sql`, read straight from the store's connection.
inline qint64 scalar(Repo &repo, const char *sql)
{
    Stmt q(repo.db(), sql);
    q.step();
    return q.int64(0);
}
