/*
 * Presents a list of selection rows as a read-only two-column table: column 0 shows each row's
 * code, column 1 its name, under the two header titles fixed at construction. setRows replaces the
 * whole list inside a model reset, so every attached view reads all rows again.
 */
#include "ui/widgets/SelectionListModel.h"

namespace widgets {

SelectionListModel::SelectionListModel(const QString& codeTitle, const QString& nameTitle,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_titles{codeTitle, nameTitle}
{
}

void SelectionListModel::setRows(QList<masters::SelectionRow> rows)
{
    // The reset brackets the swap, so a view never sees the old row count together with the new
    // list.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SelectionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SelectionListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SelectionListModel::data(const QModelIndex& index, int role) const
{
    // The row bound also covers an index taken before a reset shrank the list; the tooltip role
    // gives the same text as the cell.
    if (!index.isValid() || index.row() >= m_rows.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const masters::SelectionRow& row = m_rows.at(index.row());
    return index.column() == 0 ? row.code : row.name;
}

QVariant SelectionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace widgets
