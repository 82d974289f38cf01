#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <memory>

class QPushButton;

namespace store {
class Prompter;
}

namespace widgets {
class DateField;
}

namespace menuscreens {

// The range delete "献立データの削除" of the support menu: from and to
// dates and "実　　行", which asks "指定した範囲のデータを削除します。"
// and on Yes deletes every menu day from the from date to the to date, both
// included, with all that hangs on them (menu::MenuDays::deleteRange), then
// closes. An empty from date means every day up to the to date.
class MenuRangeDeleteDialog : public QDialog {
    Q_OBJECT
public:
    // Messages go through prompter, or through message boxes when none is given.
    explicit MenuRangeDeleteDialog(const QSqlDatabase& aaa, store::Prompter* prompter = nullptr,
                                   QWidget* parent = nullptr);
    ~MenuRangeDeleteDialog() override;

    widgets::DateField* fromField() const { return m_from; }
    widgets::DateField* toField() const { return m_to; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* cancelButton() const { return m_cancel; }

    static QString invalidDateMessage() { return QStringLiteral("日付が正しくありません。"); }

private:
    void run();

    QSqlDatabase m_aaa;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    widgets::DateField* m_from;
    widgets::DateField* m_to;
    QPushButton* m_run;
    QPushButton* m_cancel;
};

} // namespace menuscreens
