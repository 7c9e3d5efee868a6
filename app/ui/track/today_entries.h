#pragma once

#include "ui/common/rows_model.h"

// Today's card: one row per entry of the day, in the order they started.
class TodayEntriesModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by TodayModel")

public:
    struct Row {
        qint64 entryId = 0;
        QString start;     // "09:05"
        QString end;       // "17:30"; "running" while it runs, "--:--" when there is none
        bool running = false;
        QString task;      // the task, or "(no task)"
        QString label;     // client · project
        bool invoiced = false;
        QString duration;  // "1:35"
        QString openLabel; // what a screen reader calls the row's click: "Edit entry Billed"
        // What a screen reader announces for the row: "Logo concepts, Acme · Website, 1:30,
        // 09:00 to 10:30" ("..., running since 09:00" while it runs).
        QString spoken;
        bool operator==(const Row &) const = default;
    };
    enum Role { EntryIdRole = Qt::UserRole + 1, StartRole, EndRole, RunningRole, TaskRole, LabelRole, InvoicedRole, DurationRole,
                OpenLabelRole, SpokenRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`; an entry that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
