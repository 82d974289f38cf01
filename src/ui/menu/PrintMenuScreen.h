#pragma once

#include "ui/widgets/ModalScreen.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPushButton;

namespace widgets {
class TopBar;
}

namespace menuscreens {

// The print menu "印刷メニュー", the one way to the reports, opened from
// "印　刷" of the menu screen:
//
//     auto& dm = masters::dataModule();
//     dm.CurKijitu = date; dm.CurKondate_ID = dayId; dm.CurPM7 = pm7;
//     PrintMenuScreen(this).exec();
//
// The report screens take their default date, menu day and percentage from
// those data-module values; the menu passes nothing else. Each button
// creates its report screen, shows it modally and destroys it on close.
// None of them is reached by Tab.
class PrintMenuScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    struct Report {
        QString caption;
        QString hint;
        int column = 0;   // 0 left, 1 middle, 2 right
        QString formName; // the report screen's form
        // Creates the report screen. Empty while that screen is not built:
        // its button is then disabled. A report's issue enables its button
        // by filling this in reports().
        std::function<std::unique_ptr<QDialog>(QWidget* parent)> create;
    };
    // The twelve reports, column by column, top to bottom.
    static QList<Report> reports();

    // The buttons are those of `shown`, which is reports() but in tests.
    explicit PrintMenuScreen(QWidget* parent = nullptr, const QList<Report>& shown = reports());

    widgets::TopBar* topBar() const { return m_topBar; }
    // The button of a report, by its form name; null when there is none.
    QPushButton* reportButton(const QString& formName) const;

private:
    widgets::TopBar* m_topBar;
};

} // namespace menuscreens
