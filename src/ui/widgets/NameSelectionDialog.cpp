/*
 * A selection dialog fed by a name search: the search callback fills the base's list, and an edit
 * placed above the list runs the search again on Enter. The dialog filters the edit's keys itself,
 * while the base filters the list's. Showing the dialog focuses the list and may empty the
 * caller's key string or the edit, so callers set the rows and any edit text before exec.
 */
#include "ui/widgets/NameSelectionDialog.h"

#include "ui/widgets/InputMode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

NameSelectionDialog::NameSelectionDialog(const QString& caption, const QString& searchLabel,
                                         const QString& codeTitle, const QString& nameTitle,
                                         Search search, QString* selectKeyToEmpty,
                                         bool emptySearchOnShow, QWidget* parent)
    : SelectionDialog(caption, codeTitle, nameTitle, parent), m_search(std::move(search)),
      m_selectKey(selectKeyToEmpty), m_emptySearchOnShow(emptySearchOnShow),
      m_edit(new QLineEdit(this))
{
    m_edit->setObjectName(u"SearchEdit"_s);
    applyInputMode(m_edit, InputMode::Japanese);
    // The dialog filters the edit's key presses so that Enter searches instead of reaching the
    // dialog's default handling.
    m_edit->installEventFilter(this);
    auto* top = new QWidget(this);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(searchLabel, top);
    label->setBuddy(m_edit);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    setTop(top);
}

int NameSelectionDialog::search(const QString& text)
{
    // setRows also moves the list to its first row, so Enter in the list then chooses that row.
    setRows(m_search(text));
    return int(rows().size());
}

void NameSelectionDialog::showEvent(QShowEvent* event)
{
    SelectionDialog::showEvent(event);
    // This runs after the base's showEvent, which has already centred the window.
    if (m_selectKey)
        m_selectKey->clear();
    if (m_emptySearchOnShow)
        m_edit->clear();
    list()->setFocus();
}

bool NameSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search(m_edit->text());
            list()->setFocus();
            // Consumed, so the dialog never sees this Enter and does not close.
            return true;
        }
    }
    return SelectionDialog::eventFilter(watched, event);
}

bool NameSelectionDialog::listKeyPressed(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        accept();
        return true;
    }
    return false;
}

} // namespace widgets
