#pragma once

#include "ui/common/rows_model.h"

// "Pick up where you left off": the tasks to start again, newest first.
class RecentTasksModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by TodayModel")

public:
    struct Row {
        QString title;     // the task, or "(no task)"
        QString subtitle;  // client · project · time
        QString tooltip;   // "Start <task>"
        qint64 projectId = 0;
        QString task;      // as stored, to start it again
        bool operator==(const Row &) const = default;
    };
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, TooltipRole, ProjectIdRole, TaskRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`; a task (project and text) that stays keeps its row.
    void update(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};
