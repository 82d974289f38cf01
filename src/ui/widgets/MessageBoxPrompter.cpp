/*
 * Each prompter question becomes a message box over m_parent through showMessage, and the button
 * it returns is mapped to the prompter's answer. The two-way questions return true only for their
 * affirmative button, so any other result, whatever it is, counts as no.
 */
#include "ui/widgets/MessageBoxPrompter.h"

#include "ui/widgets/MessageBox.h"

namespace widgets {

void MessageBoxPrompter::information(const QString& text)
{
    showMessage(m_parent, QMessageBox::Information, text);
}

void MessageBoxPrompter::warning(const QString& text)
{
    showMessage(m_parent, QMessageBox::Warning, text);
}

// The same buttons as confirm, differing only by the warning icon; any result but Yes gives false.
bool MessageBoxPrompter::yesNo(const QString& text)
{
    return showMessage(m_parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::confirm(const QString& text)
{
    return showMessage(m_parent, QMessageBox::Information, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) == QMessageBox::Yes;
}

store::Answer MessageBoxPrompter::yesNoCancel(const QString& text)
{
    // Only Yes and No map to their own answers; every other result falls to Cancel, so an
    // unexpected return is never read as agreement.
    switch (showMessage(m_parent, QMessageBox::Warning, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return store::Answer::Yes;
    case QMessageBox::No:
        return store::Answer::No;
    default:
        return store::Answer::Cancel;
    }
}

store::Answer MessageBoxPrompter::yesToAllNoCancel(const QString& text)
{
    // YesToAll is the only answer added here; the mapping otherwise matches yesNoCancel.
    switch (showMessage(m_parent, QMessageBox::Warning, text,
                        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                            QMessageBox::Cancel,
                        QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return store::Answer::Yes;
    case QMessageBox::YesToAll:
        return store::Answer::YesToAll;
    case QMessageBox::No:
        return store::Answer::No;
    default:
        return store::Answer::Cancel;
    }
}

bool MessageBoxPrompter::yesCancel(const QString& text)
{
    return showMessage(m_parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::Cancel,
                       QMessageBox::Cancel) == QMessageBox::Yes;
}

bool MessageBoxPrompter::okCancel(const QString& text)
{
    // Ok rather than Yes is the affirmative button here; Cancel or any other result gives false.
    return showMessage(m_parent, QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel,
                       QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace widgets
