#pragma once

#include "ui/widgets/SelectionDialog.h"

#include <functional>

class QLineEdit;

namespace widgets {

// The selection of a food or a dish by name: the rows a name search found,
// with the search edit above them. Enter in the edit searches again with
// its text and goes to the list; Enter in the list chooses the current row.
// On showing, the dialog puts the focus on the list and empties selectKey
// (foods) or its own search edit (dishes), when given them.
class NameSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    using Search = std::function<QList<masters::SelectionRow>(const QString& text)>;

    NameSelectionDialog(const QString& caption, const QString& searchLabel,
                        const QString& codeTitle, const QString& nameTitle, Search search,
                        QString* selectKeyToEmpty, bool emptySearchOnShow,
                        QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return m_edit; }
    // Runs the search and shows what it found; returns how many rows.
    int search(const QString& text);

protected:
    bool listKeyPressed(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Search m_search;
    QString* m_selectKey;
    bool m_emptySearchOnShow;
    QLineEdit* m_edit;
};

} // namespace widgets
