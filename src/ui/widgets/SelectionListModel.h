#pragma once

#include "masters/SelectionRow.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace widgets {

// The rows of a selection list: code and name, read-only, under the two
// titles the dialog gives them.
class SelectionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SelectionListModel(const QString& codeTitle, const QString& nameTitle,
                       QObject* parent = nullptr);

    void setRows(QList<masters::SelectionRow> rows);
    const QList<masters::SelectionRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<masters::SelectionRow> m_rows;
};

} // namespace widgets
