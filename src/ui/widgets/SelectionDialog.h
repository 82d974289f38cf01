#pragma once

#include "masters/SelectionRow.h"

#include <QDialog>

class QKeyEvent;
class QPushButton;
class QTableView;

namespace widgets {

class SelectionListModel;

// The base of the four food and dish selection dialogs: a modal window
// centred on the screen, without a close box, with the list of codes and
// names (whole rows selected, never edited), "選　択" (OK) and Cancel. The
// result is the code of the list's current row. A double-click on a row
// chooses it. The dialogs are created once and shown again for every
// search; what the list holds is given before each showing.
class SelectionDialog : public QDialog {
    Q_OBJECT
public:
    QTableView* list() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* cancelButton() const { return m_cancel; }

    void setRows(QList<masters::SelectionRow> rows);
    const QList<masters::SelectionRow>& rows() const;
    // The code of the current row; empty when the list is empty.
    QString currentCode() const;
    int currentRow() const;
    void goToRow(int row);

protected:
    SelectionDialog(const QString& caption, const QString& codeTitle, const QString& nameTitle,
                    QWidget* parent);

    // The row above the list: a note, or the search label and edit.
    void setTop(QWidget* top);
    // A key pressed in the list; true when the dialog has handled it.
    virtual bool listKeyPressed(QKeyEvent* key) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SelectionListModel* m_model;
    QTableView* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
};

} // namespace widgets
