/*
 * Keeps the date as text in a line edit and parses it on every read instead of holding a QDate, so
 * an empty field stays empty. The calendar button opens a menu that holds a calendar. Picking a
 * date writes it into the field through setDate. datePicked is emitted only after the menu has
 * closed and the edit has the focus again.
 */
#include "ui/widgets/DateField.h"

#include "ui/widgets/InputMode.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace widgets {

DateField::DateField(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_calendarButton(new QToolButton(this))
{
    m_edit->setPlaceholderText(u"yyyy/mm/dd"_s);
    m_edit->setMaxLength(10);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 24);
    // Dates are typed with the input method off.
    applyInputMode(m_edit, InputMode::Off);
    m_calendarButton->setText(u"▼"_s);
    // ClickFocus keeps the button out of the Tab chain, so Tab goes from the edit straight to the
    // next control.
    m_calendarButton->setFocusPolicy(Qt::ClickFocus);
    connect(m_calendarButton, &QToolButton::clicked, this, &DateField::showCalendar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_calendarButton);
    setFocusProxy(m_edit);
}

QDate DateField::parse(const QString& text)
{
    const QString t = text.trimmed();
    // The formats are tried in order. M and d take one or two digits, so 2024/1/5 and 2024/01/05
    // both parse, while yyyyMMdd needs all eight digits.
    for (const QString& format : {u"yyyy/M/d"_s, u"yyyy-M-d"_s, u"yyyyMMdd"_s}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return {};
}

QDate DateField::date() const
{
    return parse(m_edit->text());
}

bool DateField::isEmpty() const
{
    return m_edit->text().trimmed().isEmpty();
}

bool DateField::hasValidText() const
{
    return isEmpty() || date().isValid();
}

void DateField::setDate(const QDate& date)
{
    m_edit->setText(date.isValid() ? date.toString(u"yyyy/MM/dd"_s) : QString());
}

void DateField::showCalendar()
{
    QMenu popup(this);
    auto* calendar = new QCalendarWidget(&popup);
    // An empty or unreadable field opens the calendar at today.
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    auto* action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);
    QDate picked;
    // picked is captured by reference and stays invalid when the menu is dismissed without a
    // choice.
    const auto pick = [this, &popup, &picked](const QDate& d) {
        setDate(d);
        picked = d;
        popup.close();
    };
    // activated (double-click or Enter) and a single click both take the date.
    connect(calendar, &QCalendarWidget::activated, &popup, pick);
    connect(calendar, &QCalendarWidget::clicked, &popup, pick);
    // exec blocks until pick closes the menu or the user dismisses it.
    popup.exec(m_calendarButton->mapToGlobal(QPoint(0, m_calendarButton->height())));
    m_edit->setFocus();
    // Told once the calendar is gone, so that whatever follows (a question)
    // does not stand under it.
    if (picked.isValid())
        emit datePicked(picked);
}

} // namespace widgets
