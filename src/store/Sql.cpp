/*
 * Wraps Qt SQL calls so that a statement the engine refuses to prepare or run becomes a thrown
 * DatabaseError carrying the error, the database and the statement text. The other helpers quote
 * identifiers, look up tables and fields, and escape LIKE patterns.
 */
#include "store/Sql.h"

#include "store/DatabaseError.h"

#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace store::Sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& args)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError::make(q.lastError(), db, sql);
    // Values bind by position, one for each ? in order.
    for (const QVariant& a : args)
        q.addBindValue(a);
    if (!q.exec())
        throw DatabaseError::make(q.lastError(), db, sql);
    return q;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& args)
{
    QSqlQuery q = exec(db, sql, args);
    return q.next() ? q.value(0) : QVariant();
}

Prepared::Prepared(const QSqlDatabase& db, const QString& sql) : m_db(db), m_sql(sql), m_query(db)
{
    if (!m_query.prepare(sql))
        throw DatabaseError::make(m_query.lastError(), m_db, m_sql);
}

void Prepared::run(const QVariantList& args)
{
    // Binding by index replaces the previous row's values in the statement prepared once by the
    // constructor.
    for (int i = 0; i < args.size(); ++i)
        m_query.bindValue(i, args.at(i));
    if (!m_query.exec())
        throw DatabaseError::make(m_query.lastError(), m_db, m_sql);
}

QString quoted(const QString& identifier)
{
    QString s = identifier;
    // Example: a"b becomes "a""b".
    s.replace(u'"', u"\"\""_s);
    return u'"' + s + u'"';
}

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    // Matches the name in any letter case.
    return scalar(db, u"SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"_s,
                  {table})
        .isValid();
}

void dropTable(const QSqlDatabase& db, const QString& table)
{
    exec(db, u"DROP TABLE IF EXISTS "_s + quoted(table));
}

QStringList fieldNames(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlRecord rec = db.record(table);
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

bool hasField(const QSqlDatabase& db, const QString& table, const QString& field)
{
    return fieldNames(db, table).contains(field, Qt::CaseInsensitive);
}

QString escapeLike(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // Example: 10%_off becomes 10\%\_off.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace store::Sql
