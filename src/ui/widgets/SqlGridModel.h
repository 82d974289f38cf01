#pragma once

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlTableModel>
#include <functional>

namespace widgets {

// The model behind every grid screen: one table of the store, in key order,
// stored a row at a time when the cursor leaves the row (OnRowChange).
// Texts are cut to their field's size in CP932 bytes when they are stored.
// A screen states which new rows and deletions it allows; what it refuses
// is refused silently. A new row that the user left without typing
// anything is dropped, not stored.
class SqlGridModel : public QSqlTableModel {
    Q_OBJECT
public:
    SqlGridModel(const QSqlDatabase& db, const QString& table, QObject* parent = nullptr);

    // rowsHeld is the number of rows before the new one.
    void setInsertRule(std::function<bool(int rowsHeld)> rule) { m_mayInsert = std::move(rule); }
    void setDeleteRule(std::function<bool(int row)> rule) { m_mayDelete = std::move(rule); }
    // Fills the fields of a new row (its key, usually) before the user types.
    void setPrimer(std::function<void(QSqlRecord&)> primer) { m_primer = std::move(primer); }
    // Says why a pending row may not be stored (empty: it may); a row it
    // refuses is reported through postFailed and stays pending.
    void setRowCheck(std::function<QString(const QSqlRecord&)> check)
    {
        m_rowCheck = std::move(check);
    }
    // Shows only the rows that meet condition, written on the table's
    // fields with a ? for each of values ("Ryori_ID=?"). The values are
    // bound parameters, never SQL text. Takes effect at the next select().
    void setBoundFilter(const QString& condition, const QVariantList& values);
    // A read-only column after the table's fields that shows what value
    // gives for the row, such as a name looked up by the row's code. Added
    // before the model is given to a view.
    void addLookupColumn(const QString& title, std::function<QVariant(const QSqlRecord&)> value);
    // The column of the lookup added as the i-th.
    int lookupColumn(int i) const { return fieldCount() + i; }

    void setColumnTitle(const QString& field, const QString& title);
    void setReadOnly(const QString& field);
    // The display pattern of a number column (store::DisplayFormat, such as
    // "0.00"); an editor shows the value as stored.
    void setColumnFormat(const QString& field, const QString& pattern);
    // The first row whose field equals text or, when none does, sorts after
    // it in text order; the last row when every row sorts before; -1 when
    // the table is empty. Reads the whole table in.
    int nearestRow(const QString& field, const QString& text);
    // The first row with a pending change, or -1.
    int pendingRow() const;
    int column(const QString& field) const { return fieldIndex(field); }
    // The CP932 byte size of the column's text field, 0 for other fields.
    int textSize(int column) const;
    // A money field: shown and edited as yen ("1234.5"), stored as
    // ten-thousandths through store::Money.
    bool isMoney(int column) const { return m_moneyColumns.contains(column); }

    // Adds a row at the end, storing a pending row first; false when refused
    // or when the pending row could not be stored.
    bool appendRow();
    // Whether the screen's rule lets the row be deleted.
    bool mayDelete(int row) const { return !m_mayDelete || m_mayDelete(row); }
    // Deletes the row from the table; false when refused or failed.
    bool deleteRowAt(int row);
    // The cursor leaves row: stores it, or drops it when it is a new row
    // nobody typed in. False when storing failed (the row stays pending).
    bool leaveRow(int row);
    // Stores every pending row.
    bool post();
    // Forgets every pending change.
    void cancel();
    int newRow() const { return m_newRow; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Numbers stand right-aligned, as in every ledger.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The view submits and reverts on its own too (an editor closed with
    // Enter or Esc); the new row is tracked through all of them.
    bool submit() override;
    void revertRow(int row) override;
    bool select() override;

    // The message for a row the table refused, in words the user knows.
    static QString refusalMessage(const QSqlError& error, const QString& columnTitle,
                                  const QString& value, bool newRow);

protected:
    QString selectStatement() const override;

signals:
    // A row could not be stored; message says why in Japanese. An edited
    // row refused for a duplicate key gets its stored key back (its other
    // changes are stored). A new row, and every other refusal, stays
    // pending, to be corrected or taken back.
    void postFailed(const QString& message);

private:
    struct Lookup {
        QString title;
        std::function<QVariant(const QSqlRecord&)> value;
    };

    bool submitOrReport();
    // The table's own fields, without the lookup columns.
    int fieldCount() const { return QSqlTableModel::columnCount(); }
    // Puts the stored values of the key fields back into an edited row and
    // stores the rest of its change.
    void restoreStoredKey(int row, const QStringList& fields);

    std::function<bool(int)> m_mayInsert;
    std::function<bool(int)> m_mayDelete;
    std::function<void(QSqlRecord&)> m_primer;
    std::function<QString(const QSqlRecord&)> m_rowCheck;
    QString m_condition;
    QVariantList m_conditionValues;
    bool m_selectingNothing = false;
    QList<Lookup> m_lookups;
    QList<int> m_textSizes;
    QSet<int> m_readOnly;
    QSet<int> m_moneyColumns;
    QHash<int, QString> m_formats;
    int m_newRow = -1;
    bool m_newRowTyped = false;
    bool m_reverting = false;
};

} // namespace widgets
