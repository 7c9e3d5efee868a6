#pragma once

#include "core/invoice_math.h"
#include "ui/common/rows_model.h"

#include <optional>

// The editable lines of the invoice editor: three texts each as typed, with what they read as.
// A keystroke changes its own row in place, so the field being typed in keeps its delegate and its
// focus; only adding or removing a line moves the others.
class InvoiceLinesModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by InvoiceEditorModel")

public:
    // The texts of a line a user types.
    enum Field { Description, Time, Rate };
    Q_ENUM(Field)

    struct Row {
        EditorLine line;                    // the texts as typed, and the project its time came from
        std::optional<InvoiceLine> parsed;  // none while one of the texts does not read
        QString amountText;                 // "£90.00", "—" while the line does not read
        QString rateUnderstood;             // "€85.50 per hour", how the rate text was read
        bool descriptionValid = false;
        bool timeValid = false;
        bool rateValid = false;
        bool operator==(const Row &) const = default;

        // A line as the sheet shows it in `currency`.
        static Row of(const EditorLine &line, const QString &currency);
    };
    enum Role {
        DescriptionRole = Qt::UserRole + 1, TimeRole, RateRole, AmountTextRole, DescriptionValidRole,
        TimeValidRole, RateValidRole, RateUnderstoodRole
    };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `lines`, matched by place: a line that reads the same keeps its row.
    void update(const QList<EditorLine> &lines, const QString &currency);
    void append(const EditorLine &line, const QString &currency);
    void remove(int row);
    // Changes one text of a row and reads that row again; the others are left alone. Returns
    // whether anything changed.
    bool setText(int row, Field field, const QString &text, const QString &currency);

private:
    QList<Row> m_rows;
};
