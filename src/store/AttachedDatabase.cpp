#include "store/AttachedDatabase.h"

#include "store/Sql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace store {

AttachedDatabase::AttachedDatabase(const QSqlDatabase& on, const QSqlDatabase& other,
                                   const QString& alias)
    : m_on(on), m_alias(alias)
{
    Sql::exec(m_on, u"ATTACH DATABASE ? AS "_s + Sql::quoted(alias), {other.databaseName()});
}

AttachedDatabase::~AttachedDatabase()
{
    // A destructor must not throw; a failed detach goes with the connection.
    QSqlQuery q(m_on);
    q.exec(u"DETACH DATABASE "_s + Sql::quoted(m_alias));
}

QString AttachedDatabase::table(const QString& name) const
{
    return Sql::quoted(m_alias) + u'.' + Sql::quoted(name);
}

} // namespace store
