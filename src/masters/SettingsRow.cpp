/*
 * Reads and writes the single settings row of HeadM, which is the row with the smallest rowid.
 * Readers such as value and readStart select that row directly, and give an invalid value or
 * defaults when the table is empty. Writers go through setValues, which calls ensure to append the
 * row, then updates it by rowid inside one transaction. open and post pair up for the settings
 * screen: open reads eleven columns into InstitutionSettings, and post writes them back except
 * meisyou.
 */
#include "masters/SettingsRow.h"

#include "masters/UserPassword.h"
#include "store/Cp932.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::quoted;

namespace masters {

namespace {

const QString kYear = u"年度"_s;

QString sealField(int i)
{
    // Index 0 gives 職印１ and index 4 gives 職印５, because the field names use full-width digits.
    static const QString digits = u"１２３４５"_s;
    return u"職印"_s + digits.at(i);
}

QVariant numberOrNull(const std::optional<int>& n)
{
    // An empty optional becomes a typed NULL int, so the UPDATE clears the field.
    return n ? QVariant(*n) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> optionalNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace

SettingsRow::SettingsRow(const QSqlDatabase& ahm) : m_db(ahm) {}

qint64 SettingsRow::rowId() const
{
    // The smallest rowid stands for the first row in storage order; no row gives an invalid value
    // and so -1.
    const QVariant id = store::Sql::scalar(
        m_db, u"SELECT rowid FROM %1 ORDER BY rowid LIMIT 1"_s.arg(quoted(table())));
    return id.isValid() ? id.toLongLong() : -1;
}

bool SettingsRow::exists() const
{
    return rowId() >= 0;
}

void SettingsRow::ensure()
{
    if (!exists())
        store::Sql::exec(m_db, u"INSERT INTO %1 DEFAULT VALUES"_s.arg(quoted(table())));
}

QVariant SettingsRow::value(const QString& field) const
{
    return store::Sql::scalar(
        m_db, u"SELECT %1 FROM %2 ORDER BY rowid LIMIT 1"_s.arg(quoted(field), quoted(table())));
}

StartValues SettingsRow::readStart() const
{
    StartValues v;
    QSqlQuery q =
        store::Sql::exec(m_db, u"SELECT meisyou, PM5, PM1, %1 FROM %2 ORDER BY rowid LIMIT 1"_s.arg(
                                   quoted(kYear), quoted(table())));
    // With an empty table every field keeps its default, and the password comes from
    // UserPassword::expected given an invalid value.
    const bool row = q.next();
    v.institutionName = row ? q.value(0).toString() : QString();
    v.expectedPassword = UserPassword::expected(row ? q.value(1) : QVariant());
    v.taxEntryMode = row ? q.value(2).toInt() : 0;
    v.fiscalYear = row ? q.value(3).toInt() : 0;
    return v;
}

QString SettingsRow::institutionName() const
{
    return value(u"meisyou"_s).toString();
}

int SettingsRow::fiscalYear() const
{
    return value(kYear).toInt();
}

void SettingsRow::setValues(const QStringList& fields, const QVariantList& values)
{
    store::Transaction tx(m_db);
    // Appending the row first makes rowId() below non-negative for the UPDATE.
    ensure();
    QStringList sets;
    QVariantList args;
    // fields and values are matched by index, so values needs at least as many entries as fields.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        sets << quoted(fields[i]) + u"=?"_s;
        QVariant v = values[i];
        if (v.typeId() == QMetaType::QString) {
            const int size = store::TableCatalogue::textSize(m_db, table(), fields[i]);
            const QString text = v.toString();
            // Only QString values are changed here. A text is cut by store::Cp932::fitBytes to the
            // field's catalogue size when that size is positive, and kept whole otherwise. Numbers
            // pass as they are.
            v = text.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                : size > 0     ? QVariant(store::Cp932::fitBytes(text, size))
                               : QVariant(text);
        }
        args << v;
    }
    args << rowId();
    store::Sql::exec(
        m_db, u"UPDATE %1 SET %2 WHERE rowid=?"_s.arg(quoted(table()), sets.join(u", "_s)), args);
    tx.commit();
}

void SettingsRow::setInstitutionName(const QString& name)
{
    setValues({u"meisyou"_s}, {name});
}

void SettingsRow::writeFirstRunDefaults(int year)
{
    setValues({kYear, u"PM2"_s, u"PM3"_s, u"PM4"_s, u"PM7"_s, u"PM8"_s}, {year, 5, 5, 25, 85, 1});
}

QString SettingsRow::backupFolder() const
{
    return value(u"PathName2"_s).toString();
}

void SettingsRow::setBackupFolder(const QString& folder)
{
    setValues({u"PathName2"_s}, {folder});
}

InstitutionSettings SettingsRow::open()
{
    ensure();
    QStringList fields{kYear, u"meisyou"_s, u"name"_s, u"jyuusyo"_s, u"denwa"_s};
    for (int i = 0; i < 5; ++i)
        fields << sealField(i);
    fields << u"PM5"_s;
    QStringList cols;
    for (const QString& f : fields)
        cols << quoted(f);
    QSqlQuery q = store::Sql::exec(m_db, u"SELECT %1 FROM %2 ORDER BY rowid LIMIT 1"_s.arg(
                                             cols.join(u", "_s), quoted(table())));
    // ensure() has appended the row when it was missing, so next() lands on it before the columns
    // are read by position.
    q.next();
    InstitutionSettings s;
    s.fiscalYear = optionalNumber(q.value(0));
    s.meisyou = q.value(1).toString();
    s.name = q.value(2).toString();
    s.jyuusyo = q.value(3).toString();
    s.denwa = q.value(4).toString();
    // Columns 5 to 9 hold the five seal fields in the order sealField added them, and column 10 is
    // PM5.
    for (int i = 0; i < 5; ++i)
        s.seals[i] = q.value(5 + i).toString();
    s.password = optionalNumber(q.value(10));
    return s;
}

void SettingsRow::post(const InstitutionSettings& s)
{
    QStringList fields{kYear, u"name"_s, u"jyuusyo"_s, u"denwa"_s};
    QVariantList values{numberOrNull(s.fiscalYear), s.name, s.jyuusyo, s.denwa};
    for (int i = 0; i < 5; ++i) {
        fields << sealField(i);
        values << s.seals[i];
    }
    fields << u"PM5"_s;
    values << numberOrNull(s.password);
    setValues(fields, values);
}

} // namespace masters
