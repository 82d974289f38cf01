#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace menu {

// The copy of an earlier menu into a newly registered menu day (the button
// "複  写" of the menu screen): the meal slots, menu dishes and food lines
// of the source day are written onto the target day level by level. Only
// the planned head count Ninzu goes with a slot, since the eaten, staff and
// inspection counts belong to the day they happened on; purchase lines
// (kondateQ) are not copied, and no recipe is expanded: the lines are the
// source's as they stand.
class MenuCopy {
public:
    // A row of the copy dialog's list.
    struct SourceDay {
        int kondateId = 0;
        QDate kijitu;
        QString kondateMei; // the name of the day's slot (0,0)
        bool operator==(const SourceDay&) const = default;
    };

    static QString instruction()
    {
        return QStringLiteral("複写したい献立を選んで、「選択」ボタンを押してください。");
    }
    // The list's date: "2025年06月10日（火）".
    static QString dateText(const QDate& date);

    // Every menu day in date order, for the dialog's list.
    static QList<SourceDay> sourceDays(const QSqlDatabase& aaa);

    // Copies the source day onto the target day in one transaction. A slot,
    // dish or line that the target already has under the same key is
    // overwritten with the copied fields, the others are added; what the
    // target has beyond the source stays. Returns false, changing nothing,
    // when either day is not in kondateM or both are the same day.
    static bool copy(const QSqlDatabase& aaa, int sourceId, int targetId);
};

} // namespace menu
