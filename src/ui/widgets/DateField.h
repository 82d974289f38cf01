#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace widgets {

// A date that may also be left empty: a field typed as yyyy/mm/dd (also
// yyyy-mm-dd or yyyymmdd) with a calendar button. QDateEdit always holds a
// date, and some commands give an empty date a meaning of its own.
class DateField : public QWidget {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The date typed; invalid when the field is empty or holds no date.
    QDate date() const;
    bool isEmpty() const;
    // Empty or a date that exists: anything else must be refused, never
    // taken as empty.
    bool hasValidText() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);

    QLineEdit* edit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_calendarButton; }

    static QDate parse(const QString& text);

signals:
    // A date was chosen in the calendar (and stands in the field).
    void datePicked(const QDate& date);

private:
    void showCalendar();

    QLineEdit* m_edit;
    QToolButton* m_calendarButton;
};

} // namespace widgets
