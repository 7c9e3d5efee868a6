#pragma once

// Reading the whole settings table, for tests that check which keys an action wrote.

#include "store/repo.h"
#include "store/sqlite.h"

#include <QMap>

inline QMap<QString, QString> allSettings(Repo &repo)
{
    QMap<QString, QString> out;
    Stmt q(repo.db(), "SELECT key, value FROM settings");
    while (q.step())
        out.insert(q.text(0), q.text(1));
    return out;
}
