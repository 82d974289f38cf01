#pragma once

#include <QList>
#include <QString>
#include <optional>

class QAbstractItemModel;
class QVariant;

namespace components {

// A column of a grid as the export sees it: its title and its width on the
// screen; a column of width 0 is not exported.
struct ExportColumn {
    QString title;
    int width = 0;
};

// The rows that a grid shows, for the spreadsheet export: its columns in
// the grid's order and each record's display text.
class GridExportSource {
public:
    virtual ~GridExportSource() = default;
    // False when there is nothing to browse (the table is not open).
    virtual bool isOpen() const = 0;
    virtual QList<ExportColumn> columns() const = 0;
    virtual int recordCount() = 0;
    // The text the grid shows for the column (an index into columns()) of
    // the record; nothing when it cannot be had.
    virtual std::optional<QString> text(int record, int column) = 0;
};

// The rows of an item model: each column a column of the model, each
// record a row, read in full before they are counted.
class ModelExportSource : public GridExportSource {
public:
    struct Column {
        int modelColumn;
        QString title;
        int width;
    };
    ModelExportSource(QAbstractItemModel* model, QList<Column> columns, bool open = true);
    // Every column of the model with its heading, in the model's order.
    static QList<Column> allColumns(const QAbstractItemModel& model);

    bool isOpen() const override { return m_open && m_model != nullptr; }
    QList<ExportColumn> columns() const override;
    int recordCount() override;
    std::optional<QString> text(int record, int column) override;

    // A value as a grid shows it: numbers in the general format (up to 15
    // significant digits, no exponent), dates as yyyy/MM/dd, empty for NULL.
    static QString displayText(const QVariant& value);

private:
    QAbstractItemModel* m_model;
    QList<Column> m_columns;
    bool m_open;
};

} // namespace components
