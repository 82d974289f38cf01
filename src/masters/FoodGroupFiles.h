#pragma once

#include "store/TableCsv.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {
class Prompter;
}

namespace masters {

// The exchange files of the classification-1 group list: a pair of CSV
// files (Shift-JIS, one heading line), the groups (SyokuGunM) in a file
// whose name ends in "A.CSV" and their code ranges (SyokuGunMb) in the file
// of the same name with "B" for that "A". Prefectures hand out their own
// group lists this way.
//
// The extension is matched without regard to case, and the partner keeps
// the chosen file's spelling: "kyotoA.csv" pairs with "kyotoB.csv",
// "kyotoa.csv" with "kyotob.csv", since a file system that tells cases
// apart would not find the other.
class FoodGroupFiles {
public:
    struct Pair {
        QString groups; // the "A" file
        QString ranges; // the "B" file
    };

    // The pair a chosen group file belongs to; none when the name does not
    // end in "A" and a CSV extension.
    static std::optional<Pair> pairOf(const QString& chosenGroupFile);
    // The pair to write for a name chosen in the save dialog: the name
    // without its CSV extension (if it has one) followed by "A.CSV" and
    // "B.CSV".
    static Pair pairToWrite(const QString& chosenName);

    // "都道府県別食品群マスター読込": replaces SyokuGunM and SyokuGunMb with
    // the pair the chosen file belongs to and rewrites every range bound as
    // a five-digit code ("%.5d"; a spreadsheet drops the leading zeros). One
    // transaction: both tables and the rewrite, or nothing. Throws
    // StoreError, changing nothing, when the name is no group file, when
    // either file of the pair is missing (groups without their ranges would
    // leave foods in groups that no longer mean what they did), when a file
    // is refused by the CSV import, or when a bound is not a number.
    // Classification 2 is not touched; foods are regrouped only when the
    // ranges are applied.
    static void LoadPrefectureGroups(const QSqlDatabase& db, const QString& chosenGroupFile);

    // "CSV出力": writes SyokuGunM and SyokuGunMb to the pair for the chosen
    // name, each after the question before replacing an existing file (a
    // file the user keeps is skipped). Throws StoreError when a file cannot
    // be written.
    static void WriteGroups(const QSqlDatabase& db, const QString& chosenName,
                            store::Prompter& prompter);

    // The columns of the two files, in their order, with their headings.
    static const QList<store::CsvColumn>& groupColumns();
    static const QList<store::CsvColumn>& rangeColumns();

    // The messages of refused loads.
    static QString notAGroupFileMessage(const QString& path);
    static QString missingFileMessage(const QString& path);
};

} // namespace masters
