/*
 * Opens a real store in a temporary folder and holds the shared clock still, so models built on
 * the state see the same day in every run. Tests fill the store through the repository or the
 * helpers, then drive their models. Only one fixture should live at a time, since its destruction
 * releases the clock for all.
 */
#pragma once

// A fresh store, one AppState and a fixed clock for the time-tracking view-model tests.

#include "app_state.h"
#include "core/clock.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct TrackFixture {
    explicit TrackFixture(const QDateTime &now = QDateTime(QDate(2024, 3, 12), QTime(16, 0)))
    {
        Clock::set(now);
        state = std::make_unique<AppState>(Repo::open(dir.path()), dir.path());
    }
    ~TrackFixture()
    {
        // The state goes first, while the clock is still fixed and the folder still exists.
        state.reset();
        Clock::set(std::nullopt);
    }

    Repo &repo() { return state->repo(); }

    // A project of a new client.
    qint64 project(const QString &client, const QString &name, qint64 rate = 8000,
                   const QString &currency = QStringLiteral("GBP"), bool billable = true)
    {
        const qint64 clientId = repo().addClient(client, currency);
        return repo().addProject(clientId, name, rate, billable);
    }

    static QDateTime at(int day, int hour, int minute = 0, int month = 3, int year = 2024)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    }

    // Marks entries as billed by an invoice made directly in the tables.
    void invoice(const QList<qint64> &entryIds)
    {
        sqlite3 *db = repo().db();
        Stmt client(db, "SELECT client_id FROM projects JOIN entries ON entries.project_id = projects.id WHERE entries.id = ?");
        // The first entry alone decides the client, so the list must not be empty and its entries
        // should share one.
        client.bind(1, entryIds.first());
        QVERIFY(client.step());
        const qint64 clientId = client.int64(0);
        Stmt insert(db, "INSERT INTO invoices (number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total)"
                        " VALUES ('INV-1', ?, 0, 0, 'GBP', 0, 0, 0, 0)");
        insert.bind(1, clientId).exec();
        for (qint64 id : entryIds) {
            // max(id) picks the invoice just inserted.
            Stmt mark(db, "UPDATE entries SET invoice_id = (SELECT max(id) FROM invoices) WHERE id = ?");
            mark.bind(1, id).exec();
        }
    }

    // Every entry, in start order.
    QList<Entry> allEntries()
    {
        return repo().entriesBetween(QDateTime(QDate(1990, 1, 1), QTime(0, 0)), QDateTime(QDate(2200, 1, 1), QTime(0, 0)));
    }

    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
};
