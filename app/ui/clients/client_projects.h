#pragma once

#include "ui/common/rows_model.h"

// The projects on a client's page, archived ones included, with their unbilled time and rate.
class ClientProjectsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ClientScreenModel")

public:
    struct Row {
        qint64 projectId = 0;
        QString name;
        QString subtitle;  // "1:30 unbilled · £120.00", or "Not billable"; "· Archived" when it is
        QString trailing;  // the rate, "£80.00/h"; empty when not billable
        bool operator==(const Row &) const = default;
    };
    enum Role { ProjectIdRole = Qt::UserRole + 1, NameRole, SubtitleRole, TrailingRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`; a project that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
