#include "ui/menu/MenuCopyDialog.h"

#include "menu/MenuCopy.h"
#include "store/StoreError.h"
#include "ui/widgets/MessageBoxPrompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace menuscreens {

MenuCopyDialog::MenuCopyDialog(const QSqlDatabase& aaa, int targetKondateId,
                               store::Prompter* prompter, QWidget* parent)
    : QDialog(parent), m_aaa(aaa), m_target(targetKondateId),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()), m_list(new QTableWidget(this)),
      m_select(new QPushButton(u"選　択"_s, this)), m_cancel(new QPushButton(u"キャンセル"_s, this))
{
    setObjectName(u"kondate_fukusya"_s);
    setWindowTitle(u"献立複写"_s);

    auto* text = new QLabel(menu::MenuCopy::instruction(), this);
    text->setObjectName(u"Instruction"_s);

    const QList<menu::MenuCopy::SourceDay> days = menu::MenuCopy::sourceDays(aaa);
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({u"期日"_s, u"献立名"_s});
    m_list->setRowCount(static_cast<int>(days.size()));
    for (int row = 0; row < days.size(); ++row) {
        const menu::MenuCopy::SourceDay& day = days.at(row);
        auto* date = new QTableWidgetItem(menu::MenuCopy::dateText(day.kijitu));
        // The day's id rides in the date cell under Qt::UserRole, so copySelected reads it back
        // from column 0 of the current row.
        date->setData(Qt::UserRole, day.kondateId);
        m_list->setItem(row, 0, date);
        auto* name = new QTableWidgetItem(day.kondateMei);
        name->setToolTip(day.kondateMei); // a long menu name is cut short in the cell
        m_list->setItem(row, 1, name);
    }
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->resizeColumnToContents(0);
    // The date column gets 16 pixels of room beyond its widest date; the name column takes the
    // rest.
    m_list->setColumnWidth(0, m_list->columnWidth(0) + 16);
    // With no days nothing is made current, and copySelected then finds no item and does nothing.
    if (!days.isEmpty())
        m_list->setCurrentCell(0, 0);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &MenuCopyDialog::copySelected);

    m_select->setDefault(true);
    m_select->setMinimumSize(110, 32);
    m_cancel->setAutoDefault(false);
    m_cancel->setMinimumSize(110, 32);
    connect(m_select, &QPushButton::clicked, this, &MenuCopyDialog::copySelected);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 440);
    m_list->setFocus();
}

MenuCopyDialog::~MenuCopyDialog() = default;

void MenuCopyDialog::copySelected()
{
    const QTableWidgetItem* chosen = m_list->item(m_list->currentRow(), 0);
    // Both checks are needed, since a current cell can remain after its row has been deselected,
    // and a copy then would act on a row the user no longer chose.
    if (!chosen || !m_list->selectionModel()->isRowSelected(m_list->currentRow()))
        return;
    const int source = chosen->data(Qt::UserRole).toInt();
    try {
        // A false return closes the dialog as rejected, so the caller treats it as nothing
        // changed.
        if (!menu::MenuCopy::copy(m_aaa, source, m_target)) {
            reject();
            return;
        }
    } catch (const store::StoreError& e) {
        // Nothing was copied (one transaction); the user may choose again.
        m_prompter->warning(e.message());
        return;
    }
    // m_source is set only after a successful copy, so sourceDay() stays empty after a cancel, a
    // refusal or a store error.
    m_source = source;
    accept();
}

} // namespace menuscreens
