#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <type_traits>

// The base of the typed lists a view-model hands to QML: each list is a struct per row and a
// named role per field. A refresh reads the rows afresh and brings the list to them with one of
// the sync functions, which change only the rows that differ, so delegates of rows that stay keep
// their state (hover, focus, typed text) and an unchanged list signals nothing.
class RowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Rows matched by their place: the first rows are updated where they differ, rows past the
    // shorter list are added or taken away at the end. For lists whose places have a meaning
    // (the seven days of a week).
    template <typename Row>
    void syncByPlace(QList<Row> &rows, const QList<Row> &fresh);

    // Rows matched by a key (`keyOf(row)`, unique within a list, hashable): a row whose key stays
    // is updated in place, the others are taken away or added where they belong. Both lists are
    // taken to follow the same order; a row whose place moved is taken away and put in again.
    template <typename Row, typename KeyOf>
    void syncByKey(QList<Row> &rows, const QList<Row> &fresh, KeyOf keyOf);

private:
    template <typename Row>
    void setRow(QList<Row> &rows, int i, const Row &row)
    {
        if (rows.at(i) == row)
            return;
        rows[i] = row;
        emit dataChanged(index(i), index(i));
    }
};

template <typename Row>
void RowsModel::syncByPlace(QList<Row> &rows, const QList<Row> &fresh)
{
    const int before = int(rows.size());
    const int after = int(fresh.size());
    for (int i = 0; i < std::min(before, after); ++i)
        setRow(rows, i, fresh.at(i));
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows.resize(after);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows.append(fresh.mid(before));
        endInsertRows();
    }
    if (after != before)
        emit countChanged();
}

template <typename Row, typename KeyOf>
void RowsModel::syncByKey(QList<Row> &rows, const QList<Row> &fresh, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(fresh.first()))>;
    const int before = int(rows.size());
    QSet<Key> wanted;
    for (const Row &r : fresh)
        wanted.insert(keyOf(r));
    if (wanted.size() != fresh.size()) {
        // Two rows with one key: there is no identity to keep, so the list starts afresh.
        if (rows != fresh) {
            beginResetModel();
            rows = fresh;
            endResetModel();
        }
    } else {
        for (int i = before - 1; i >= 0; --i) {
            if (!wanted.contains(keyOf(rows.at(i)))) {
                beginRemoveRows({}, i, i);
                rows.removeAt(i);
                endRemoveRows();
            }
        }
        for (int i = 0; i < fresh.size(); ++i) {
            const Row &want = fresh.at(i);
            const Key key = keyOf(want);
            if (i < rows.size() && keyOf(rows.at(i)) == key) {
                setRow(rows, i, want);
                continue;
            }
            for (int j = i + 1; j < rows.size(); ++j) {
                if (keyOf(rows.at(j)) == key) {
                    beginRemoveRows({}, j, j);
                    rows.removeAt(j);
                    endRemoveRows();
                    break;
                }
            }
            beginInsertRows({}, i, i);
            rows.insert(i, want);
            endInsertRows();
        }
    }
    if (rows.size() != before)
        emit countChanged();
}
