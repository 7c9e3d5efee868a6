#pragma once

#include "ui/common/rows_model.h"

// The cards of the Clients screen, one row per client in the order they are listed. The active
// and the archived clients are two lists of this kind.
class ClientCardsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ClientsModel")

public:
    struct Row {
        qint64 clientId = 0;
        QString name;
        QString subtitle;      // place · project count
        QString overdue;       // the badge, "2 OVERDUE"; empty for none
        bool hasUnbilled = false;
        QString unbilled;      // amount · time, while it has unbilled time
        bool operator==(const Row &) const = default;
    };
    enum Role { ClientIdRole = Qt::UserRole + 1, NameRole, SubtitleRole, OverdueRole, HasUnbilledRole, UnbilledRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`; a client that stays keeps its card.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
