/*
 * Builds the shared body of the selection dialogs: a read-only, single-row table over a
 * SelectionListModel, the Select and Cancel buttons, and an optional widget that a subclass places
 * above the list. Subclasses load rows with setRows, which also moves to the first row, and
 * receive key presses in the list through listKeyPressed, reached by way of the dialog's event
 * filter. Accepting by button, double-click or a subclass's key leaves the result in the list's
 * current row, which currentRow and currentCode read.
 */
#include "ui/widgets/SelectionDialog.h"

#include "ui/widgets/SelectionListModel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

SelectionDialog::SelectionDialog(const QString& caption, const QString& codeTitle,
                                 const QString& nameTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_model(new SelectionListModel(codeTitle, nameTitle, this)), m_list(new QTableView(this)),
      m_select(new QPushButton(u"選　択"_s, this)), m_cancel(new QPushButton(this))
{
    setWindowTitle(caption);
    setModal(true);
    m_list->setObjectName(u"List"_s);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    // Rows a little taller than the text: the font height plus 8 pixels.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    // Wide enough for eight digits plus 16 pixels; the last column stretches over the rest of the
    // width.
    m_list->setColumnWidth(0, m_list->fontMetrics().horizontalAdvance(u"00000000"_s) + 16);
    m_list->installEventFilter(this);
    connect(m_list, &QTableView::doubleClicked, this, &QDialog::accept);

    m_select->setObjectName(u"SelectButton"_s);
    m_cancel->setObjectName(u"CancelButton"_s);
    // Qt's own caption for the standard Cancel button, in the user's language.
    m_cancel->setText(QCoreApplication::translate("QPlatformTheme", "Cancel"));
    for (QPushButton* b : {m_select, m_cancel}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }
    connect(m_select, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(620, 600);
}

void SelectionDialog::setTop(QWidget* top)
{
    // Index 0 puts the widget above the list; this relies on layout() being the QVBoxLayout built
    // in the constructor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top);
}

void SelectionDialog::setRows(QList<masters::SelectionRow> rows)
{
    m_model->setRows(std::move(rows));
    // An empty list has no row 0, so goToRow leaves the current index as the model left it.
    goToRow(0);
}

const QList<masters::SelectionRow>& SelectionDialog::rows() const
{
    return m_model->rows();
}

QString SelectionDialog::currentCode() const
{
    const int row = currentRow();
    return row >= 0 ? rows().at(row).code : QString();
}

int SelectionDialog::currentRow() const
{
    const QModelIndex current = m_list->currentIndex();
    // Gives -1 when there is no current index or it lies past the rows; currentCode then returns
    // an empty string.
    return current.isValid() && current.row() < rows().size() ? current.row() : -1;
}

void SelectionDialog::goToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_list->setCurrentIndex(index);
    // Centred, so that a row far down the list comes into view in the middle.
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool SelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        listKeyPressed(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void SelectionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

} // namespace widgets
