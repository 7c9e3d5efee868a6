#pragma once

#include "ui/common/rows_model.h"

// The money figures at the top of a client's page, side by side: unbilled, owed, paid this year.
// Each figure keeps its place.
class ClientStatsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ClientScreenModel")

public:
    struct Row {
        QString caption;  // "Owed to you"
        QString value;    // "£150.00"
        QString note;     // "1 overdue"
        QString tone;     // palette role of the caption: "muted", "accent", "ok"
        bool operator==(const Row &) const = default;
    };
    enum Role { CaptionRole = Qt::UserRole + 1, ValueRole, NoteRole, ToneRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
