/*
 * Adapts a QAbstractItemModel to the spreadsheet export. Each chosen column maps to a column of
 * the model, each record is a row of the model, and cell values are read in the display role and
 * turned into the text the grid shows by displayText.
 */
#include "components/GridExportSource.h"

#include "store/DisplayFormat.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace components {

ModelExportSource::ModelExportSource(QAbstractItemModel* model, QList<Column> columns, bool open)
    : m_model(model), m_columns(std::move(columns)), m_open(open)
{
}

QList<ModelExportSource::Column> ModelExportSource::allColumns(const QAbstractItemModel& model)
{
    QList<Column> out;
    for (int c = 0; c < model.columnCount(); ++c)
        out.append({c, model.headerData(c, Qt::Horizontal).toString(), 1});
    return out;
}

QList<ExportColumn> ModelExportSource::columns() const
{
    QList<ExportColumn> out;
    for (const Column& c : m_columns)
        out.append({c.title, c.width});
    return out;
}

int ModelExportSource::recordCount()
{
    // A SQL model hands out its rows in pieces; the count is of them all.
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    return m_model->rowCount();
}

std::optional<QString> ModelExportSource::text(int record, int column)
{
    const QModelIndex index = m_model->index(record, m_columns.at(column).modelColumn);
    // A row or column past the model's end gives an invalid index and no text.
    if (!index.isValid())
        return std::nullopt;
    return displayText(index.data(Qt::DisplayRole));
}

QString ModelExportSource::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // The stored type of the value chooses the format: floating-point values go through
    // DisplayFormat with an empty format, dates get fixed patterns, and anything else uses
    // QVariant's text.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return store::DisplayFormat::formatFloat(QString(), value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy/MM/dd"_s);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s);
    default:
        return value.toString();
    }
}

} // namespace components
