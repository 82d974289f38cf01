/*
 * Builds the code selection list on top of SelectionDialog and drives it from the keyboard. Its
 * digit buffer is a reference to the caller's string, so digits typed in the dialog also change
 * the caller's text. showEvent jumps to the nearest row before the list takes focus.
 * listKeyPressed returns true for every key it consumes; keys with Control held, or without one
 * printable character, go back to the list.
 */
#include "ui/widgets/CodeSelectionDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace widgets {

CodeSelectionDialog::CodeSelectionDialog(const QString& caption, const QString& note,
                                         const QString& codeTitle, const QString& nameTitle,
                                         bool otherKeysMoveDown, QString& selectKey,
                                         QWidget* parent)
    : SelectionDialog(caption, codeTitle, nameTitle, parent),
      m_otherKeysMoveDown(otherKeysMoveDown), m_selectKey(selectKey)
{
    auto* label = new QLabel(note, this);
    label->setObjectName(u"Note"_s);
    label->setWordWrap(true);
    setTop(label);
}

void CodeSelectionDialog::jumpToSelectKey()
{
    goToRow(masters::nearestRow(rows(), m_selectKey));
    // Emptying the shared buffer after each jump means the next Enter accepts the row instead of
    // jumping again.
    m_selectKey.clear();
}

void CodeSelectionDialog::showEvent(QShowEvent* event)
{
    SelectionDialog::showEvent(event);
    jumpToSelectKey();
    list()->setFocus();
}

bool CodeSelectionDialog::listKeyPressed(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_selectKey.isEmpty())
            accept();
        else
            jumpToSelectKey();
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    if (text.at(0) >= u'0' && text.at(0) <= u'9')
        m_selectKey += text;
    else if (m_otherKeysMoveDown && m_selectKey.isEmpty())
        goToRow(currentRow() + 1);
    // Other characters do nothing: the list has no search of its own.
    return true;
}

} // namespace widgets
