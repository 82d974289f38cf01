/*
 * A table view over a SqlGridModel that lets the model decide when a row is stored: it cuts the
 * view's own submit on row change, calls the model's leaveRow from currentChanged, and after a
 * failed post queues a return to the model's pending row. An optional second table view laid over
 * the left edge shares the model and selection model, so the first columns on screen stay in
 * place. placeFixedView re-places it after every resize and geometry update. scrollTo, moveCursor
 * and currentChanged keep the cursor off those columns. Enter follows a move function set by the
 * screen, Tab at the last cell leaves the grid, and Insert, Down, Esc and Ctrl+Delete add, take
 * back or delete rows.
 */
#include "ui/widgets/DataGrid.h"

#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/SqlGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// The row header of the grids: no row numbers, which stand beside codes
// such as 0 and 1 and are taken for them, but the record indicator.
class RecordIndicatorHeader : public QHeaderView {
public:
    // The grid is kept so the header can ask it for each row's marker at paint time.
    explicit RecordIndicatorHeader(DataGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        // Clicks on the header select nothing, and no section is highlighted, since the marker
        // already shows the current row.
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // The width is one full-width asterisk plus 12 pixels, so the column fits the widest
        // marker whatever the number of rows; the height stays the style's.
        size.setWidth(fontMetrics().horizontalAdvance(u"＊"_s) + 12);
        return size;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        // Empty on every row but the current one.
        opt.text = m_grid->rowMarker(logicalIndex);
        opt.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }

private:
    DataGrid* m_grid;
};

} // namespace

// The delegate also keeps track of the open editor, which commitEditor, cancelEditor and the event
// filter rely on.
DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_delegate(new GridDelegate(this))
{
    setItemDelegate(m_delegate);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    // AnyKeyPressed lets typing on a cell start editing it at once.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setAlternatingRowColors(true);
    setVerticalHeader(new RecordIndicatorHeader(this));
    // Rows are the font's line height plus 10 pixels; the fixed view later copies this default so
    // its rows line up with the grid's.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    horizontalHeader()->setHighlightSections(false);
}

void DataGrid::setGridModel(SqlGridModel* model)
{
    m_model = model;
    setModel(model);
    // Called after setModel, whose new selection model would otherwise carry the view's submit on
    // row change again.
    takeOverRowChange();
    // Passed on as the grid's own signal for screens to connect to.
    connect(model, &SqlGridModel::postFailed, this, &DataGrid::postFailed);
    // Queued: the refusal may come while the view is in the middle of
    // moving its cursor.
    connect(model, &SqlGridModel::postFailed, this, &DataGrid::returnToPendingRow,
            Qt::QueuedConnection);
    if (m_fixedColumns > 0)
        setFixedColumnCount(m_fixedColumns);
}

void DataGrid::takeOverRowChange()
{
    // A view has its model submit whenever the current row changes; here
    // leaving a row goes through the model's leaveRow alone, so that a
    // refused row is tried, and reported, once.
    disconnect(selectionModel(), SIGNAL(currentRowChanged(QModelIndex, QModelIndex)), m_model,
               SLOT(submit()));
}

void DataGrid::returnToPendingRow()
{
    if (!m_model)
        return;
    const int row = m_model->pendingRow();
    // A negative pendingRow means no row is waiting; when the cursor already stands on it, there
    // is nothing to do.
    if (row < 0 || row == currentIndex().row())
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : firstEnterableColumn();
    // While set, currentChanged does not count this jump as leaving a row, so leaveRow is not
    // called for the row the cursor had reached.
    m_returning = true;
    setCurrentIndex(m_model->index(row, col));
    m_returning = false;
}

int DataGrid::firstEnterableColumn() const
{
    const QHeaderView* header = horizontalHeader();
    // Walks the columns in screen order, so the result is the leftmost enterable column on screen,
    // not the lowest model index; if every column is fixed or hidden, it falls back to 0.
    for (int v = 0; v < header->count(); ++v)
        if (enterable(header->logicalIndex(v)))
            return header->logicalIndex(v);
    return 0;
}

bool DataGrid::isFixed(int column) const
{
    // Fixed means standing among the first m_fixedColumns on screen: with 4 fixed, a column moved
    // to screen place 2 is fixed whatever its model index.
    return horizontalHeader()->visualIndex(column) < m_fixedColumns;
}

bool DataGrid::enterable(int column) const
{
    return !isFixed(column) && !isColumnHidden(column);
}

QModelIndex DataGrid::nextCellAsTab(const QModelIndex& from) const
{
    if (!m_model || !from.isValid())
        return {};
    const QHeaderView* header = horizontalHeader();
    // Looks right of the cell in screen order first; past the last enterable column it wraps to
    // the next row's first enterable column. On the last row it returns an invalid index, which
    // leaves the cursor in place.
    for (int v = header->visualIndex(from.column()) + 1; v < header->count(); ++v)
        if (enterable(header->logicalIndex(v)))
            return m_model->index(from.row(), header->logicalIndex(v));
    if (from.row() + 1 >= m_model->rowCount())
        return {};
    return m_model->index(from.row() + 1, firstEnterableColumn());
}

QModelIndex DataGrid::cellBelow(const QModelIndex& from) const
{
    if (!m_model || !from.isValid() || from.row() + 1 >= m_model->rowCount())
        return {};
    return m_model->index(from.row() + 1, from.column());
}

void DataGrid::enterPressed()
{
    // The open editor's text reaches the model before the cursor moves.
    commitEditor();
    const QModelIndex from = currentIndex();
    // Callers reach this only when m_enterMove is set.
    const QModelIndex to = m_enterMove(from);
    if (to.isValid() && to != currentIndex())
        setCurrentIndex(to);
}

int DataGrid::jumpToNearest(const QString& field, const QString& text)
{
    if (!m_model)
        return -1;
    commitEditor();
    // The model picks the row; -1 means no match, and the cursor then stays where it is.
    const int row = m_model->nearestRow(field, text);
    if (row < 0)
        return -1;
    const int col = currentIndex().isValid() ? currentIndex().column() : firstEnterableColumn();
    setCurrentIndex(m_model->index(row, col));
    // This goes through the override below, so the match also comes clear of the fixed columns.
    scrollTo(currentIndex(), PositionAtCenter);
    return row;
}

void DataGrid::setFixedColumnCount(int count)
{
    // Negative counts become 0. The count is kept even without a model, and setGridModel applies
    // it once a model is set.
    m_fixedColumns = std::max(0, count);
    if (!m_model)
        return;
    if (m_fixedColumns == 0) {
        // Without the overlay the grid scrolls column by column again.
        delete m_fixedView;
        m_fixedView = nullptr;
        setHorizontalScrollMode(ScrollPerItem);
        return;
    }
    if (!m_fixedView) {
        // A second view over the same model and selection, laid over the
        // left edge: it does not scroll sideways and takes no focus.
        m_fixedView = new QTableView(this);
        // The overlay never takes focus or edits, so keys and editors stay with the grid; clicks
        // on it still change the shared selection, which currentChanged redirects.
        m_fixedView->setFocusPolicy(Qt::NoFocus);
        m_fixedView->setEditTriggers(NoEditTriggers);
        m_fixedView->verticalHeader()->hide();
        m_fixedView->horizontalHeader()->setHighlightSections(false);
        m_fixedView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_fixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixedView->setFrameShape(QFrame::NoFrame);
        m_fixedView->setAlternatingRowColors(alternatingRowColors());
        m_fixedView->setStyleSheet(u"QTableView { background: #eef0f3; }"_s);
        // Each vertical scroll bar drives the other, so rows stay aligned whichever view scrolls;
        // setValue emits nothing when the value is unchanged, which keeps the pair from looping.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_fixedView->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_fixedView->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        // Resizing a fixed column in the grid's header resizes it in the overlay and re-places the
        // overlay.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int size) {
                    if (m_fixedView && isFixed(column)) {
                        m_fixedView->setColumnWidth(column, size);
                        placeFixedView();
                    }
                });
    }
    m_fixedView->setModel(m_model);
    // With a shared selection model, the current cell and the selection are the same in both
    // views.
    m_fixedView->setSelectionModel(selectionModel());
    // Setting the overlay's selection model links it to the model's submit again; this cuts that
    // link too.
    takeOverRowChange();
    m_fixedView->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // The columns stand as the grid shows them, which a screen may have
        // put in another order than the table's.
        QHeaderView* fixedHeader = m_fixedView->horizontalHeader();
        // Moves into place c of the overlay the column that stands at place c in the grid, going
        // left to right so places already set stay settled.
        fixedHeader->moveSection(fixedHeader->visualIndex(horizontalHeader()->logicalIndex(c)), c);
        // The overlay shows only the fixed, visible columns, at the grid's widths.
        m_fixedView->setColumnHidden(c, !isFixed(c) || isColumnHidden(c));
        m_fixedView->setColumnWidth(c, columnWidth(c));
    }
    // scrollTo shifts the bar by pixel amounts to clear the overlay, which needs per-pixel
    // scrolling.
    setHorizontalScrollMode(ScrollPerPixel);
    m_fixedView->show();
    placeFixedView();
    // The current cell may lie in a column that has just become fixed; it moves to the first
    // enterable column of its row.
    if (currentIndex().isValid() && isFixed(currentIndex().column()))
        setCurrentIndex(m_model->index(currentIndex().row(), firstEnterableColumn()));
}

void DataGrid::placeFixedView()
{
    if (!m_fixedView)
        return;
    // The overlay is as wide as the visible fixed columns: fixed widths of 60 and 80 plus a hidden
    // one give 140.
    int width = 0;
    for (int v = 0; v < m_fixedColumns && v < horizontalHeader()->count(); ++v)
        if (const int c = horizontalHeader()->logicalIndex(v); !isColumnHidden(c))
            width += columnWidth(c);
    m_fixedView->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Set just right of the row header and inside the frame, covering the header row and the
    // viewport, so it hides the grid's own copies of those columns.
    m_fixedView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                             viewport()->height() + horizontalHeader()->height());
    // Aligns rows again, in case the grid scrolled before the overlay was shown or resized.
    m_fixedView->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

int DataGrid::fixedWidth() const
{
    return m_fixedView ? m_fixedView->width() : 0;
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_fixedView || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // Sideways, a cell must come clear of the fixed columns laid over the
    // left edge; a fixed cell itself never scrolls.
    const QModelIndex target =
        isFixed(index.column()) ? m_model->index(index.row(), firstEnterableColumn()) : index;
    QTableView::scrollTo(target, hint);
    // If the overlay is 140 wide and the target's left edge is at 100, the bar moves back by 40,
    // so the cell starts at the overlay's edge.
    const int left = visualRect(target).left();
    if (left < fixedWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixedWidth() - left));
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Only a step that lands on a fixed column is changed.
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    if (!m_model || !to.isValid() || !isFixed(to.column()))
        return to;
    const QModelIndex from = currentIndex();
    // Shift+Tab from the first enterable column goes to the last enterable column of the row
    // above; any other step into a fixed column lands on the first enterable column of the same
    // row.
    if (action == MovePrevious && from.isValid() && from.row() > 0 &&
        from.column() == firstEnterableColumn()) {
        const QHeaderView* header = horizontalHeader();
        for (int v = header->count() - 1; v >= 0; --v)
            if (enterable(header->logicalIndex(v)))
                return m_model->index(from.row() - 1, header->logicalIndex(v));
    }
    return m_model->index(to.row(), firstEnterableColumn());
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFixedView();
}

// Header changes can move or resize the fixed columns, so the overlay is placed again after every
// geometry update.
void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFixedView();
}

void DataGrid::setColumnInput(const QString& field, InputMode mode)
{
    // The field is found by name through the model; the delegate keeps the input rule per column.
    m_delegate->setColumnInput(m_model->column(field), mode);
}

void DataGrid::setColumnPattern(const QString& field, const QString& pattern)
{
    m_delegate->setColumnPattern(m_model->column(field), pattern);
}

void DataGrid::goToRow(int row)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // Rows out of range are clamped: with 10 rows, next from row 9 stays on row 9, and with no
    // current cell next asks for row 0.
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row, col));
}

void DataGrid::first()
{
    goToRow(0);
}

void DataGrid::prior()
{
    goToRow(currentIndex().row() - 1);
}

void DataGrid::next()
{
    goToRow(currentIndex().row() + 1);
}

void DataGrid::last()
{
    goToRow(m_model ? m_model->rowCount() - 1 : 0);
}

void DataGrid::commitEditor()
{
    QWidget* editor = m_delegate->openEditor();
    // Does nothing unless the view is editing with an editor open; NoHint closes the editor
    // without moving the cursor.
    if (state() != EditingState || !editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DataGrid::insertRow()
{
    if (!m_model)
        return false;
    commitEditor();
    // The new row opens in the column the user was in.
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    // If appendRow refuses, the cursor stays; newRow is the row just appended.
    if (!m_model->appendRow())
        return false;
    setCurrentIndex(m_model->index(m_model->newRow(), col));
    return true;
}

bool DataGrid::deleteCurrentRow()
{
    if (!m_model || !currentIndex().isValid())
        return false;
    const int row = currentIndex().row();
    // The model decides per row; m_askDelete, when set, takes the place of the standard yes/no
    // box.
    if (!m_model->mayDelete(row))
        return false;
    // A row not stored yet is only taken back; a stored one is asked for.
    if (row != m_model->newRow()) {
        const bool yes = m_askDelete
                             ? m_askDelete()
                             : MessageBoxPrompter(this).yesNo(u"このデータを削除します。"_s);
        if (!yes)
            return false;
    }
    // The editor's text is dropped, not written into the row being removed.
    cancelEditor();
    return m_model->deleteRowAt(row);
}

void DataGrid::editCurrent()
{
    if (currentIndex().isValid())
        edit(currentIndex());
}

bool DataGrid::post()
{
    // Without a model there is nothing to store, so this reports success.
    if (!m_model)
        return true;
    commitEditor();
    return m_model->post();
}

void DataGrid::cancel()
{
    if (!m_model)
        return;
    const int row = currentIndex().row();
    const int col = std::max(0, currentIndex().column());
    cancelEditor();
    m_model->cancel();
    // The cursor returns to the same row number, or to the last row if cancel removed rows: row 5
    // with 5 rows left goes to row 4.
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), col));
}

void DataGrid::refresh()
{
    // Reloads only after a successful post, so a refused row is not lost to the reload.
    if (post())
        m_model->select();
}

QString DataGrid::rowMarker(int row) const
{
    if (row < 0 || row != currentIndex().row())
        return {};
    // ＊ marks the row not stored yet; ▶ marks any other current row.
    return m_model && row == m_model->newRow() ? u"＊"_s : u"▶"_s;
}

bool DataGrid::atEdge(bool forward) const
{
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid())
        return true;
    // No model or no current cell counts as an edge; otherwise the cell must be on the last row
    // (first row going back) with no enterable column beyond it on screen.
    if (current.row() != (forward ? m_model->rowCount() - 1 : 0))
        return false;
    const QHeaderView* header = horizontalHeader();
    const int step = forward ? 1 : -1;
    for (int v = header->visualIndex(current.column()) + step; v >= 0 && v < header->count();
         v += step)
        if (enterable(header->logicalIndex(v)))
            return false;
    return true;
}

void DataGrid::leave(bool forward)
{
    commitEditor();
    // The grid takes focus back from the editor first; QWidget's version then moves focus on to
    // the next widget, not to another cell.
    setFocus(Qt::OtherFocusReason);
    QWidget::focusNextPrevChild(forward);
}

bool DataGrid::focusNextPrevChild(bool next)
{
    // Tab past the last cell (Shift+Tab before the first) goes on to the
    // screen's controls instead of starting over in the grid.
    if (hasFocus() && atEdge(next)) {
        // Applies only while the grid itself has focus; while an editor is open, eventFilter
        // handles Tab.
        leave(next);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // Installed after the delegate's filter, so it sees Tab first.
    if (QWidget* editor = m_delegate->openEditor())
        editor->installEventFilter(this);
    return true;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the open editor are handled here: Tab at the edge or with Ctrl leaves
    // the grid, and Enter follows enterMove. All other keys reach the editor.
    if (event->type() == QEvent::KeyPress && watched == m_delegate->openEditor()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (tab && ((key->modifiers() & Qt::ControlModifier) || atEdge(forward))) {
            leave(forward);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_enterMove) {
            enterPressed();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::cancelEditor()
{
    // RevertModelCache drops the editor's text, unlike commitEditor.
    if (QWidget* editor = m_delegate->openEditor(); state() == EditingState && editor)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Row keys apply only outside editing; while editing, keys go to the editor and eventFilter.
    if (m_model && state() != EditingState) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const int row = currentIndex().row();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_enterMove) {
                enterPressed();
                return;
            }
            break;
        case Qt::Key_Down:
            // Down on the last row appends a row; with Ctrl held it falls through to the view.
            if (row == m_model->rowCount() - 1 && !ctrl) {
                insertRow();
                return;
            }
            break;
        case Qt::Key_Insert:
            insertRow();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (ctrl) {
                leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
                return;
            }
            break;
        case Qt::Key_Escape:
            // Esc takes back a row that is not stored yet, such as one the
            // table refused.
            if (m_model->isDirty()) {
                cancel();
                return;
            }
            break;
        case Qt::Key_Delete:
            // Only Ctrl+Delete asks for a deletion; Delete alone never
            // removes a row.
            if (ctrl)
                deleteCurrentRow();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The row header is repainted so the marker follows the current row.
    verticalHeader()->viewport()->update();
    if (m_model && current.isValid() && isFixed(current.column())) {
        // A click on a fixed column picks the row, not the cell.
        const QModelIndex entered = m_model->index(current.row(), firstEnterableColumn());
        // The move is put off to the event loop instead of being made inside the change
        // notification.
        QTimer::singleShot(0, this, [this, entered] {
            if (entered.isValid())
                setCurrentIndex(entered);
        });
    }
    // leaveRow runs only on a real change of row: not on a column move, not for the first current
    // cell, and not during returnToPendingRow.
    if (!m_model || m_returning || !previous.isValid() || previous.row() == current.row())
        return;
    m_model->leaveRow(previous.row());
}

} // namespace widgets
