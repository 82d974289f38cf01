/*
 * Loads and writes a prefecture's food group list as a pair of CSV files. pairOf finds the ranges
 * file from the chosen group file, and pairToWrite builds both names from a save name.
 * LoadPrefectureGroups checks the name and both files before opening its transaction. It then
 * replaces SyokuGunM and SyokuGunMb, pads the range bounds and commits only if every step
 * succeeded. WriteGroups exports the same two tables with the same column lists, so a written pair
 * can be loaded again.
 */
#include "masters/FoodGroupFiles.h"

#include "masters/FoodGroupRanges.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

const QString kExtension = u".CSV"_s;
const QString kNotLoaded = u"食品群マスターは読み込んでいません。"_s;

// Case-insensitive, so ".csv" and ".Csv" match as well as ".CSV".
bool hasCsvExtension(const QString& name)
{
    return name.endsWith(kExtension, Qt::CaseInsensitive);
}

} // namespace

const QList<store::CsvColumn>& FoodGroupFiles::groupColumns()
{
    // A function-local static, built on the first call and returned by reference, so callers may
    // keep the reference, as InitialData's file table does.
    static const QList<store::CsvColumn> columns = {{u"SyokuGun_ID"_s, u"食品群コード"_s},
                                                    {u"SyokuGunmei"_s, u"食品群名"_s},
                                                    {u"S1"_s, u"３歳以上"_s},
                                                    {u"S2"_s, u"３歳未満"_s},
                                                    {u"D"_s, u"D"_s}};
    return columns;
}

const QList<store::CsvColumn>& FoodGroupFiles::rangeColumns()
{
    // Not the table's field order: the group comes second in the file.
    static const QList<store::CsvColumn> columns = {{u"S_ID"_s, u"整列番号"_s},
                                                    {u"SyokuGun_ID"_s, u"食品群コード"_s},
                                                    {u"SyokuID1"_s, u"食品コード（自）"_s},
                                                    {u"SyokuID2"_s, u"食品コード（至）"_s}};
    return columns;
}

std::optional<FoodGroupFiles::Pair> FoodGroupFiles::pairOf(const QString& chosenGroupFile)
{
    // This is the index of the letter before the extension. For "kyotoA.CSV" it is 10 - 4 - 1 = 5,
    // the 'A'; a bare ".CSV" gives -1 and is refused.
    const qsizetype letter = chosenGroupFile.size() - kExtension.size() - 1;
    if (letter < 0 || !hasCsvExtension(chosenGroupFile))
        return std::nullopt;
    const QChar a = chosenGroupFile.at(letter);
    if (a != u'A' && a != u'a')
        return std::nullopt;
    QString ranges = chosenGroupFile;
    // Only that one character changes, in the same case, so "kyotoa.csv" becomes "kyotob.csv".
    ranges[letter] = a == u'A' ? u'B' : u'b';
    return Pair{chosenGroupFile, ranges};
}

FoodGroupFiles::Pair FoodGroupFiles::pairToWrite(const QString& chosenName)
{
    const bool csv = hasCsvExtension(chosenName);
    // For example, "menu.csv" gives base "menu" and extension ".csv", so the pair is "menuA.csv"
    // and "menuB.csv". A plain "menu" gets "menuA.CSV" and "menuB.CSV".
    const QString base = csv ? chosenName.chopped(kExtension.size()) : chosenName;
    const QString extension = csv ? chosenName.right(kExtension.size()) : kExtension;
    return {base + u'A' + extension, base + u'B' + extension};
}

QString FoodGroupFiles::notAGroupFileMessage(const QString& path)
{
    return u"%1 は食品群マスターのファイルではありません。名前が「A.CSV」で終わるファイルを選んでください。"_s
        .arg(path);
}

QString FoodGroupFiles::missingFileMessage(const QString& path)
{
    return u"ファイル %1 がありません。"_s.arg(path) + kNotLoaded;
}

void FoodGroupFiles::LoadPrefectureGroups(const QSqlDatabase& db, const QString& chosenGroupFile)
{
    const std::optional<Pair> pair = pairOf(chosenGroupFile);
    if (!pair)
        throw store::StoreError(notAGroupFileMessage(chosenGroupFile));
    // Both files are checked before the transaction opens, so a missing ranges file refuses the
    // load before either table is replaced.
    for (const QString& file : {pair->groups, pair->ranges})
        if (!QFileInfo(file).isFile())
            throw store::StoreError(missingFileMessage(file));

    store::Transaction tx(db);
    try {
        store::TableCsv::ImportTableCsv(db, pair->groups, u"SyokuGunM"_s,
                                        store::TableCsv::ImportMode::Replace, groupColumns());
        store::TableCsv::ImportTableCsv(db, pair->ranges, u"SyokuGunMb"_s,
                                        store::TableCsv::ImportMode::Replace, rangeColumns());
    } catch (const store::StoreError& e) {
        // The import's message is kept, with the not-loaded note appended, and its detail is
        // passed on unchanged.
        throw store::StoreError(e.message() + u'\n' + kNotLoaded, e.detail());
    }
    try {
        // Padding reads SyokuGunMb, so it must follow the ranges import. It opens no transaction
        // of its own, so a bound that is no number leaves tx uncommitted.
        FoodGroupRanges::PadRangeCodes(db);
    } catch (const store::StoreError& e) {
        // The ranges file is named here because the padding only knows S_ID and the bound.
        throw store::StoreError(
            u"ファイル %1: "_s.arg(pair->ranges) + e.message() + u'\n' + kNotLoaded, e.detail());
    }
    tx.commit();
}

void FoodGroupFiles::WriteGroups(const QSqlDatabase& db, const QString& chosenName,
                                 store::Prompter& prompter)
{
    const Pair pair = pairToWrite(chosenName);
    // No transaction covers the export. The ranges file is written after the groups file, so a
    // throw on it comes once the groups file has been written.
    store::TableCsv::ExportTableCsv(db, u"SyokuGunM"_s, pair.groups, prompter, groupColumns());
    store::TableCsv::ExportTableCsv(db, u"SyokuGunMb"_s, pair.ranges, prompter, rangeColumns());
}

} // namespace masters
