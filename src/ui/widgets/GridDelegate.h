#pragma once

#include "ui/widgets/InputMode.h"

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

namespace widgets {

// The cell editor of the grids: a line edit that takes no more CP932 bytes
// than the field holds, only digits (and a sign) in integer fields, yen with
// up to four decimals in money fields, what a screen's pattern lets through
// in columns that have one, and switches the input method per column.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setColumnInput(int column, InputMode mode) { m_inputs.insert(column, mode); }
    // Only text that matches pattern (or may still become a match) can be
    // typed into the column, in place of what its field type allows.
    void setColumnPattern(int column, const QString& pattern)
    {
        m_patterns.insert(column, pattern);
    }
    // The editor of the cell being edited, if any.
    QWidget* openEditor() const { return m_editor; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    QHash<int, InputMode> m_inputs;
    QHash<int, QString> m_patterns;
    mutable QPointer<QWidget> m_editor;
};

} // namespace widgets
