#pragma once

#include <QSqlDatabase>
#include <QString>

namespace store {

// The data database reached from a statement on the settings database, for
// the few work tables that are filled from the menus in one INSERT … SELECT
// (on a database server both would be schemas of one database). Attached
// for the lifetime of this object; must be made outside a transaction.
class AttachedDatabase {
public:
    AttachedDatabase(const QSqlDatabase& on, const QSqlDatabase& other, const QString& alias);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

    // alias + "." + table: the other database's table in a statement.
    QString table(const QString& name) const;

private:
    QSqlDatabase m_on;
    QString m_alias;
};

} // namespace store
