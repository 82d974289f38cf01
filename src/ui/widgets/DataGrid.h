#pragma once

#include "ui/widgets/InputMode.h"

#include <QTableView>
#include <functional>

namespace widgets {

class GridDelegate;
class SqlGridModel;

// The data grid of the master and menu screens, over a SqlGridModel.
// Leaving a row stores it. Down on the last row and Insert add a row,
// Ctrl+Delete deletes the current one (the model decides whether it may),
// Esc takes back a row that is not stored yet. Tab walks the cells and,
// after the last one, leaves the grid for the screen's buttons, as
// Ctrl+Tab does from any cell (Shift: backwards). The row header shows the
// record indicator: ▶ at the current row, ＊ when that row is new.
// The record navigator drives the same operations. A screen may say where
// Enter takes the cursor and how many columns on the left stay in place.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    using QTableView::edit;

    void setGridModel(SqlGridModel* model);
    SqlGridModel* gridModel() const { return m_model; }
    void setColumnInput(const QString& field, InputMode mode);
    // What may be typed into the field's cells (GridDelegate::setColumnPattern).
    void setColumnPattern(const QString& field, const QString& pattern);

    // What Enter does, with or without an open cell editor: the editor's
    // text is taken, then the cursor goes to the cell the function returns
    // (an invalid index: it stays). Without one, Enter only closes an editor.
    using EnterMove = std::function<QModelIndex(const QModelIndex& from)>;
    void setEnterMove(EnterMove move) { m_enterMove = std::move(move); }
    // Enter as Tab: the next column, after the last one the first column of
    // the next row; nowhere from the last cell.
    QModelIndex nextCellAsTab(const QModelIndex& from) const;
    // One row down in the same column; nowhere from the last row.
    QModelIndex cellBelow(const QModelIndex& from) const;

    // Asked before a stored row is deleted; by default the warning box
    // "このデータを削除します。" with Yes and No (No preselected). A row the
    // screen's rule refuses is refused silently, without the question.
    void setDeleteQuestion(std::function<bool()> ask) { m_askDelete = std::move(ask); }

    // The first count columns, as the grid shows them, stay in place when
    // the grid scrolls sideways.
    // They are shown, never entered: the cursor stays right of them.
    void setFixedColumnCount(int count);
    int fixedColumnCount() const { return m_fixedColumns; }

    // Puts the cursor on the row whose field equals text or, failing that,
    // the first one after it in text order (the last row when none is);
    // returns that row, -1 when the grid is empty.
    int jumpToNearest(const QString& field, const QString& text);

    void first();
    void prior();
    void next();
    void last();
    bool insertRow();
    bool deleteCurrentRow();
    // Starts editing the current cell.
    void editCurrent();
    // Commits an open editor and stores every pending row.
    bool post();
    // Closes an open editor without taking its text and forgets pending rows.
    void cancel();
    // Stores what is pending and reads the table again.
    void refresh();
    // The record indicator of a row as the row header shows it.
    QString rowMarker(int row) const;

signals:
    // Storing a row failed (the model's postFailed); the row stays pending.
    void postFailed(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void goToRow(int row);
    // Commits an open editor and moves as the screen's Enter rule says.
    void enterPressed();
    // After a refused row: the cursor goes back to the row still pending.
    void returnToPendingRow();
    void placeFixedView();
    void takeOverRowChange();
    int fixedWidth() const;
    // A column among the first fixedColumnCount() that the grid shows, in
    // the grid's order of columns (a screen may move them).
    bool isFixed(int column) const;
    // A column the cursor may stand in: shown and not fixed.
    bool enterable(int column) const;
    int firstEnterableColumn() const;
    void commitEditor();
    void cancelEditor();
    // The current cell is the last (forward) or the first cell of the grid.
    bool atEdge(bool forward) const;
    // Commits an open editor and moves the focus to the next (or previous)
    // control after the grid.
    void leave(bool forward);

    SqlGridModel* m_model = nullptr;
    GridDelegate* m_delegate;
    EnterMove m_enterMove;
    std::function<bool()> m_askDelete;
    int m_fixedColumns = 0;
    // Shows the fixed columns over the left edge of the grid.
    QTableView* m_fixedView = nullptr;
    bool m_returning = false;
};

} // namespace widgets
