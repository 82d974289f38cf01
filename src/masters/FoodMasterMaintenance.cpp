/*
 * Runs the two food master maintenance actions, speaking to the user only through the Prompter.
 * downloadAndMerge asks first, downloads the data file into the install folder and hands it to
 * mergeFile. trimNames runs the name trim. Each action reports a StoreError as a warning and
 * returns false. The Changed callback runs only after success and before the closing message.
 * mergeFile is static, so a local file can be merged without an instance.
 */
#include "masters/FoodMasterMaintenance.h"

#include "masters/FoodImport.h"
#include "store/Download.h"
#include "store/FaultInjection.h"
#include "store/Prompter.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QDir>
#include <utility>

using namespace Qt::StringLiterals;

namespace masters {

FoodMasterMaintenance::FoodMasterMaintenance(const QSqlDatabase& db, store::Prompter& prompter,
                                             QString installFolder)
    : m_db(db), m_prompter(prompter), m_installFolder(std::move(installFolder))
{
}

QString FoodMasterMaintenance::updateQuestion()
{
    return u"日本食品標準成分表2020版に変更します。"_s;
}

QString FoodMasterMaintenance::downloadFailedMessage()
{
    return u"正常に出来なかったので、処理を中断します。"_s;
}

QString FoodMasterMaintenance::updateDoneMessage()
{
    return u"改訂八版へのデータ変換が完了しました。"_s;
}

QString FoodMasterMaintenance::trimmedMessage()
{
    return u"前方の空白を削除しました。"_s;
}

QString FoodMasterMaintenance::dataFileName()
{
    return u"syokuM2020.csv"_s;
}

QString FoodMasterMaintenance::dataFilePath() const
{
    return QDir(m_installFolder).filePath(dataFileName());
}

bool FoodMasterMaintenance::downloadAndMerge(const Changed& changed)
{
    // Declining ends before anything is downloaded or changed.
    if (!m_prompter.confirm(updateQuestion()))
        return false;
    // The server path is "/" plus the file name; the file is saved under the same name in the
    // install folder.
    if (!store::Download::DownloadFile(store::Download::serverUrl(u'/' + dataFileName()),
                                       dataFilePath())) {
        m_prompter.information(downloadFailedMessage());
        return false;
    }
    try {
        mergeFile(m_db, dataFilePath(), m_prompter);
    } catch (const store::StoreError& e) {
        // A file that arrived but cannot be read whole (or a table that
        // refused the write) changed nothing; saying "done" would be a lie.
        m_prompter.warning(e.message());
        return false;
    }
    // The callback runs before the message, so a screen can show the new table while the message
    // is up.
    if (changed)
        changed();
    m_prompter.information(updateDoneMessage());
    return true;
}

bool FoodMasterMaintenance::trimNames(const Changed& changed)
{
    try {
        FoodImport::TrimNames(m_db);
    } catch (const store::StoreError& e) {
        m_prompter.warning(e.message());
        return false;
    }
    if (changed)
        changed();
    m_prompter.information(trimmedMessage());
    return true;
}

int FoodMasterMaintenance::mergeFile(const QSqlDatabase& db, const QString& path,
                                     store::Prompter& prompter)
{
    // This outer transaction holds both the import and the normalisation, so neither is committed
    // without the other.
    store::Transaction tx(db);
    // A path that does not exist makes the import return 0 with no change; the names are still
    // normalised.
    const int stored = FoodImport::ImportFoodCsv(db, path, prompter);
    // A named point reached after the import and before the normalisation, while neither is
    // committed.
    store::FaultInjection::reach("food-merge-before-names");
    FoodImport::NormaliseNames(db);
    tx.commit();
    return stored;
}

} // namespace masters
