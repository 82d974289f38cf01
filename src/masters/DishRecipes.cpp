/*
 * Writes the dish master tables RyoriM and RyoriD through the connection aaa, using store::Sql
 * helpers and bound values. Methods that delete or add a dish first ask through the given
 * Prompter. A refusal shows its message before the method returns, so callers only act on the
 * result. Writes of several statements run inside a store::Transaction that is committed only
 * after every statement has run.
 */
#include "masters/DishRecipes.h"

#include "store/Cp932.h"
#include "store/DatabaseError.h"
#include "store/Prompter.h"
#include "store/Rounding.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace masters {

namespace {

// Four digits, not all zero: what the code of a new dish must be.
bool isNewDishCode(const QString& code)
{
    // Only ASCII digits count, so full-width digits are refused. "0001" is accepted and "0000" is
    // not.
    if (code.size() != DishRecipes::kCodeChars)
        return false;
    for (QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return code != u"0000"_s;
}

} // namespace

DishRecipes::DishRecipes(const QSqlDatabase& aaa) : m_db(aaa) {}

QString DishRecipes::takenCodeMessage()
{
    return u"既に同一のコードが登録されていますのコード番号を変更してください。"_s;
}

QString DishRecipes::codeLengthMessage()
{
    return u"コード番号の桁数は数字４です。"_s;
}

QString DishRecipes::invalidCodeMessage()
{
    return u"料理コードが不正ですので、登録できません。"_s;
}

QString DishRecipes::duplicateCodeMessage()
{
    return u"料理コードが重複するので、登録できません。"_s;
}

QString DishRecipes::newDishQuestion(const QString& code, const QString& name)
{
    return u"【"_s + code + u"　"_s + name + u"　】を新しい料理として登録します。"_s;
}

QString DishRecipes::storedCodeMessage()
{
    return u"料理コードは４桁の数字にしてください。"_s;
}

QString DishRecipes::deleteQuestion()
{
    return u"このデータを削除します。"_s;
}

QString DishRecipes::rangeDeleteQuestion()
{
    return u"指定した範囲の料理を削除します。"_s;
}

bool DishRecipes::exists(const QString& dish) const
{
    return scalar(m_db, u"SELECT 1 FROM RyoriM WHERE Ryori_ID=?"_s, {dish}).isValid();
}

NewDishCode DishRecipes::checkNewCode(const QString& code, store::Prompter& prompter) const
{
    // A taken code gets the taken message whatever its length, because existence is checked first.
    // The length check counts characters, not digits: "12ab" is accepted here, and addDish refuses
    // it later.
    if (exists(code)) {
        prompter.information(takenCodeMessage());
        return NewDishCode::Taken;
    }
    if (code.size() == kCodeChars)
        return NewDishCode::Accepted;
    prompter.information(codeLengthMessage());
    return NewDishCode::WrongLength;
}

NewDishOutcome DishRecipes::addDish(const QString& code, const QString& name,
                                    store::Prompter& prompter)
{
    // The checks run in order (form, then existence) and only then the question, so nothing is
    // asked for a code that cannot be stored.
    if (!isNewDishCode(code)) {
        prompter.information(invalidCodeMessage());
        return NewDishOutcome::Refused;
    }
    if (exists(code)) {
        prompter.information(duplicateCodeMessage());
        return NewDishOutcome::Refused;
    }
    if (!prompter.confirm(newDishQuestion(code, name)))
        return NewDishOutcome::Declined;
    const int size = store::TableCatalogue::textSize(m_db, u"RyoriM"_s, u"Ryoriemei"_s);
    // A size of 0 or less from the catalogue stores the name whole; otherwise the name is cut to
    // that many Shift-JIS bytes.
    const QString stored = size > 0 ? store::Cp932::fitBytes(name, size) : name;
    exec(m_db, u"INSERT INTO RyoriM (Ryori_ID, Ryoriemei) VALUES (?, ?)"_s,
         {code, stored.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(stored)});
    return NewDishOutcome::Added;
}

bool DishRecipes::isStorableCode(const QString& code)
{
    return code.size() == kCodeChars;
}

int DishRecipes::nextSubNo(const QString& dish) const
{
    const QVariant last = scalar(m_db, u"SELECT MAX(SubNo) FROM RyoriD WHERE Ryori_ID=?"_s, {dish});
    return last.isNull() ? kSubNoStep : last.toInt() + kSubNoStep;
}

int DishRecipes::appendFoodLine(const QString& dish, const QString& food)
{
    // The existence check, the SubNo read and the insert share one transaction.
    store::Transaction tx(m_db);
    if (!exists(dish))
        throw store::StoreError(
            u"料理「%1」が登録されていないため、食品を追加できません。"_s.arg(dish));
    const int subNo = nextSubNo(dish);
    exec(m_db, u"INSERT INTO RyoriD (Ryori_ID, SubNo, Syoku_ID) VALUES (?, ?, ?)"_s,
         {dish, subNo, food});
    tx.commit();
    return subNo;
}

void DishRecipes::replaceFood(const QString& dish, int subNo, const QString& food)
{
    exec(m_db, u"UPDATE RyoriD SET Syoku_ID=? WHERE Ryori_ID=? AND SubNo=?"_s, {food, dish, subNo});
}

void DishRecipes::removeFoodLine(const QString& dish, int subNo)
{
    exec(m_db, u"DELETE FROM RyoriD WHERE Ryori_ID=? AND SubNo=?"_s, {dish, subNo});
}

bool DishRecipes::deleteFoodLine(const QString& dish, int subNo, store::Prompter& prompter)
{
    const QString food =
        scalar(m_db, u"SELECT Syoku_ID FROM RyoriD WHERE Ryori_ID=? AND SubNo=?"_s, {dish, subNo})
            .toString();
    // A missing line reads as an empty food. It is then deleted without asking, and the DELETE
    // affects no row.
    if (!food.isEmpty() && !prompter.yesNo(deleteQuestion()))
        return false;
    removeFoodLine(dish, subNo);
    return true;
}

bool DishRecipes::deleteDish(const QString& dish, store::Prompter& prompter)
{
    if (!prompter.yesNo(deleteQuestion()))
        return false;
    store::Transaction tx(m_db);
    // Removes the food lines first, then the dish, both in the one transaction.
    exec(m_db, u"DELETE FROM RyoriD WHERE Ryori_ID=?"_s, {dish});
    exec(m_db, u"DELETE FROM RyoriM WHERE Ryori_ID=?"_s, {dish});
    tx.commit();
    return true;
}

std::optional<int> DishRecipes::deleteRange(const QString& from, const QString& to,
                                            store::Prompter& prompter)
{
    if (!prompter.okCancel(rangeDeleteQuestion()))
        return std::nullopt;
    store::Transaction tx(m_db);
    // Only RyoriM rows are counted. Food lines in the range whose dish is already gone are deleted
    // too but not counted. When from sorts after to, nothing is deleted.
    const int dishes =
        exec(m_db, u"DELETE FROM RyoriM WHERE Ryori_ID>=? AND Ryori_ID<=?"_s, {from, to})
            .numRowsAffected();
    exec(m_db, u"DELETE FROM RyoriD WHERE Ryori_ID>=? AND Ryori_ID<=?"_s, {from, to});
    tx.commit();
    return dishes;
}

void DishRecipes::deriveSecondQuantities(const QString& dish, int percent)
{
    struct Line {
        int subNo;
        double first;
    };
    QList<Line> lines;
    {
        // All lines are read, and the select is closed at the end of this scope, before the
        // transaction and the updates begin.
        QSqlQuery q = exec(
            m_db, u"SELECT SubNo, Suryo1 FROM RyoriD WHERE Ryori_ID=? ORDER BY SubNo"_s, {dish});
        while (q.next())
            lines.append({q.value(0).toInt(), q.value(1).toDouble()});
    }
    const QString sql = u"UPDATE RyoriD SET Suryo2=? WHERE Ryori_ID=? AND SubNo=?"_s;
    store::Transaction tx(m_db);
    // Prepared once and rebound for each line.
    QSqlQuery update(m_db);
    if (!update.prepare(sql))
        throw store::DatabaseError::make(update.lastError(), m_db, sql);
    for (const Line& line : lines) {
        // A NULL Suryo1 reads as 0. Dividing by 100.0 keeps the fraction: 33 × 85 / 100 = 28.05,
        // which rounds to 28.1.
        update.bindValue(0, store::Rounding::roundHalfUp(line.first * percent / 100.0, 1));
        update.bindValue(1, dish);
        update.bindValue(2, line.subNo);
        if (!update.exec())
            throw store::DatabaseError::make(update.lastError(), m_db, sql);
    }
    tx.commit();
}

} // namespace masters
