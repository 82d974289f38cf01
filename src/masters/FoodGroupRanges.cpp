/*
 * Assigns foods to groups by code ranges and rewrites range bounds as five-digit codes.
 * ApplyRanges reads the range rows of both classifications in S_ID order. It runs one prepared
 * UPDATE per range on SyokuM inside a single transaction, advancing progress once per range.
 * PadRangeCodes rewrites each SyokuGunMb bound as zero-padded text and opens no transaction,
 * leaving atomicity to its caller.
 */
#include "masters/FoodGroupRanges.h"

#include "store/DatabaseError.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::exec;

namespace masters {

namespace {
// Values stay QVariant so that a null group can be told apart from a group code.
struct Range {
    QVariant from, to, group;
};

QList<Range> rangesOf(const QSqlDatabase& db, const QString& table)
{
    QList<Range> out;
    QSqlQuery q = exec(db, u"SELECT SyokuID1, SyokuID2, SyokuGun_ID FROM "_s +
                               store::Sql::quoted(table) + u" ORDER BY S_ID"_s);
    while (q.next())
        out.append({q.value(0), q.value(1), q.value(2)});
    return out;
}

// One statement, prepared once and bound per row.
class Statement {
public:
    Statement(const QSqlDatabase& db, const QString& sql) : m_db(db), m_sql(sql), m_query(db)
    {
        // Preparing in the constructor means a bad statement throws before any row is touched.
        if (!m_query.prepare(sql))
            throw store::DatabaseError::make(m_query.lastError(), db, sql);
    }
    void run(const QVariantList& args)
    {
        // Binding is positional, so args must follow the order of the ? marks.
        for (int i = 0; i < args.size(); ++i)
            m_query.bindValue(i, args.at(i));
        if (!m_query.exec())
            throw store::DatabaseError::make(m_query.lastError(), m_db, m_sql);
    }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QSqlQuery m_query;
};
} // namespace

void FoodGroupRanges::ApplyRanges(const QSqlDatabase& db, const Progress& progress)
{
    const QList<Range> first = rangesOf(db, u"SyokuGunMb"_s);
    const QList<Range> second = rangesOf(db, u"SyokuGunM2b"_s);
    // Total counts every range row, including classification-1 rows with no group. Progress still
    // advances for those rows.
    const int total = static_cast<int>(first.size() + second.size());
    int done = 0;
    store::Transaction tx(db);
    {
        // Bounds bound as text: the key's index serves the range, and codes
        // compare as text, both bounds included.
        Statement group1(db, u"UPDATE SyokuM SET syokugun=? WHERE Syoku_ID>=? AND Syoku_ID<=?"_s);
        // Both statements live in this block, so the prepared queries are destroyed before
        // tx.commit().
        Statement group2(db, u"UPDATE SyokuM SET syokugun2=? WHERE Syoku_ID>=? AND Syoku_ID<=?"_s);
        for (const Range& r : first) {
            // A classification-1 range without a group leaves its foods' syokugun as it was.
            if (!r.group.isNull())
                group1.run({r.group, r.from.toString(), r.to.toString()});
            if (progress)
                progress(++done, total);
        }
        for (const Range& r : second) {
            group2.run(
                {r.group.isNull() ? QVariant(0) : r.group, r.from.toString(), r.to.toString()});
            if (progress)
                progress(++done, total);
        }
    }
    tx.commit();
}

void FoodGroupRanges::PadRangeCodes(const QSqlDatabase& db)
{
    QList<QPair<qlonglong, QStringList>> rows;
    {
        // All rows are read into memory and the query is closed before any update runs on the same
        // table.
        QSqlQuery q = exec(db, u"SELECT S_ID, SyokuID1, SyokuID2 FROM SyokuGunMb ORDER BY S_ID"_s);
        while (q.next())
            rows.append({q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()}});
    }
    Statement update(db, u"UPDATE SyokuGunMb SET SyokuID1=?, SyokuID2=? WHERE S_ID=?"_s);
    for (const auto& [id, bounds] : rows) {
        QStringList padded;
        for (const QString& b : bounds) {
            bool ok = false;
            // For example, " 1234" trims to 1234 and is written "01234". "123456" stays six
            // digits, because %.5d only sets a minimum width. "abc" throws with its S_ID.
            const int n = b.trimmed().toInt(&ok);
            if (!ok)
                throw store::StoreError(
                    u"整列番号 %1 の食品コード「%2」は数値ではありません。"_s.arg(id).arg(b));
            padded << QString::asprintf("%.5d", n);
        }
        update.run({padded.at(0), padded.at(1), id});
    }
}

} // namespace masters
