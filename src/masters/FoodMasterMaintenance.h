#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace store {
class Prompter;
}

namespace masters {

// The two maintenance functions hidden on the food master screen: the
// download and merge of the 2020 food-composition data, and the removal of
// blanks around food names. Questions and messages go through the Prompter;
// the file comes from the configured download server (store::Download) into
// the installation folder. Each function changes the foods in one
// transaction, so it happens whole or not at all.
class FoodMasterMaintenance {
public:
    FoodMasterMaintenance(const QSqlDatabase& db, store::Prompter& prompter, QString installFolder);

    static QString updateQuestion();
    static QString downloadFailedMessage();
    static QString updateDoneMessage();
    static QString trimmedMessage();
    // The data file's name on the server (after "/") and in the folder.
    static QString dataFileName();

    QString dataFilePath() const;

    // Called once the foods have changed, before the closing message (a
    // screen shows the table again).
    using Changed = std::function<void()>;

    // "成分表2020版読込": asks, downloads the data file, merges it and
    // normalises the names. False when the user said no, the download
    // failed or the file was refused (each reported); the foods are then
    // as they were.
    bool downloadAndMerge(const Changed& changed = {});

    // "前方の空白を削除": trims every food name and says so; false when the
    // table refused the change (reported, nothing changed).
    bool trimNames(const Changed& changed = {});

    // The merge of a local data file followed by the name normalisation,
    // both in one transaction: a kill between them leaves no merged food
    // with its hiragana name. Lines the merge cannot store are reported
    // through prompter; a file it refuses throws store::StoreError with
    // nothing changed. Returns the number of lines stored.
    static int mergeFile(const QSqlDatabase& db, const QString& path, store::Prompter& prompter);

private:
    QSqlDatabase m_db;
    store::Prompter& m_prompter;
    QString m_installFolder;
};

} // namespace masters
