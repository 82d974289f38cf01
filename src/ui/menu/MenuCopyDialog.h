#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <memory>
#include <optional>

class QPushButton;
class QTableWidget;

namespace store {
class Prompter;
}

namespace menuscreens {

// The dialog "献立複写" of the button "複  写" on the menu screen: the
// list of every menu day (期日, 献立名) and "選　択", which copies the
// chosen day onto the target day (menu::MenuCopy) and closes the dialog.
//
//     MenuCopyDialog dialog(aaa, newDayId, &prompter, this);
//     if (dialog.exec() == QDialog::Accepted) { /* refresh, show slot (0,0) */ }
//
// Accepted means the copy was made; Rejected that nothing changed
// (cancelled, or the chosen day was gone or the target itself).
class MenuCopyDialog : public QDialog {
    Q_OBJECT
public:
    // Messages go through prompter, or through message boxes when none is given.
    MenuCopyDialog(const QSqlDatabase& aaa, int targetKondateId,
                   store::Prompter* prompter = nullptr, QWidget* parent = nullptr);
    ~MenuCopyDialog() override;

    QTableWidget* list() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The day the copy came from, once accepted.
    std::optional<int> sourceDay() const { return m_source; }

private:
    void copySelected();

    QSqlDatabase m_aaa;
    int m_target;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    QTableWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
    std::optional<int> m_source;
};

} // namespace menuscreens
