#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A list for QML whose rows are maps with a fixed set of keys, each key a named role. The
// view-models build their rows afresh on each refresh; setRows resets the view only when the rows
// differ, so an unchanged list keeps its delegates.
class MapListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit MapListModel(QStringList roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The row `i` as a map (empty when out of range), for tests and QML.
    Q_INVOKABLE QVariantMap row(int i) const { return m_rows.value(i); }
    void setRows(const QList<QVariantMap> &rows);

signals:
    void countChanged();

private:
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};
