/*
 * Holds the four selection dialogs and the calling sequences that fill and show them; a file-level
 * pointer makes the newest living instance the one that current() returns. Code searches load the
 * whole master into a code dialog and pass the typed code in SelectKey, while name searches run
 * first and show their dialog only when rows were found. chosen runs a dialog modally and turns
 * its outcome into a Choice.
 */
#include "ui/widgets/SelectionDialogs.h"

#include "masters/DataModule.h"
#include "masters/DishSearch.h"
#include "masters/FoodSearch.h"
#include "ui/widgets/CodeSelectionDialog.h"
#include "ui/widgets/NameSelectionDialog.h"

#include <QLineEdit>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// Set by each constructor, and reset by each destructor to the instance it replaced, so instances
// stack.
SelectionDialogs* g_current = nullptr;

QSqlDatabase data()
{
    return masters::dataModule().session().aaa();
}

// The chosen code, or nothing for Cancel. A name dialog whose search was
// emptied in the dialog has no row to give, which chooses nothing either.
Choice chosen(SelectionDialog& dialog)
{
    // shown starts as true because this function always runs the dialog.
    Choice choice{true, std::nullopt};
    if (dialog.exec() == QDialog::Accepted && !dialog.currentCode().isEmpty())
        choice.code = dialog.currentCode();
    return choice;
}

} // namespace

// SelectKey is declared before the dialogs, so it already exists when they receive it; the food
// name dialog empties SelectKey on showing, and the dish name dialog empties its own edit instead.
SelectionDialogs::SelectionDialogs()
    : m_foodCode(std::make_unique<CodeSelectionDialog>(
          u"食品選択"_s,
          u"食品ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の食品にジャンプできます。"_s,
          u"Syoku_ID"_s, u"食品名"_s, false, SelectKey)),
      m_foodName(std::make_unique<NameSelectionDialog>(
          u"食品選択"_s, u"食品検索"_s, u"Syoku_ID"_s, u"SyokuMei"_s,
          [](const QString& text) { return masters::FoodSearch::byName(data(), text); }, &SelectKey,
          false)),
      m_dishCode(std::make_unique<CodeSelectionDialog>(
          u"料理選択"_s,
          u"科目ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の科目にジャンプできます。"_s,
          u"料理コード"_s, u"料理名"_s, true, SelectKey)),
      m_dishName(std::make_unique<NameSelectionDialog>(
          u"料理選択"_s, u"料理検索"_s, u"Ryori_ID"_s, u"Ryoriemei"_s,
          [](const QString& text) { return masters::DishSearch::byName(data(), text); }, nullptr,
          true)),
      m_previous(g_current)
{
    m_foodCode->setObjectName(u"kamoku_SEL"_s);
    m_foodName->setObjectName(u"kamoku_SEL2"_s);
    m_dishCode->setObjectName(u"Ryori_SEL"_s);
    m_dishName->setObjectName(u"Ryori_SEL2"_s);
    // Made current only once all four dialogs are built, so a construction that throws leaves the
    // previous instance current.
    g_current = this;
}

SelectionDialogs::~SelectionDialogs()
{
    g_current = m_previous;
}

SelectionDialogs& SelectionDialogs::current()
{
    if (!g_current)
        throw std::logic_error("no selection dialogs: start-up creates them");
    return *g_current;
}

Choice SelectionDialogs::findFood(const QString& typed)
{
    if (const std::optional<QString> code = masters::FoodSearch::codeIn(typed))
        return chooseFoodByCode(*code);
    return chooseFoodByName(typed);
}

Choice SelectionDialogs::findDish(const QString& typed)
{
    if (const std::optional<QString> code = masters::DishSearch::codeIn(typed))
        return chooseDishByCode(*code);
    return chooseDishByName(typed);
}

Choice SelectionDialogs::chooseFoodByCode(const QString& code)
{
    // Set before the rows are loaded, for the code dialog to read when it shows.
    SelectKey = code;
    m_foodCode->setRows(masters::FoodSearch::all(data()));
    return chosen(*m_foodCode);
}

Choice SelectionDialogs::chooseFoodByName(const QString& typed)
{
    // An empty Choice has shown false, since no dialog opens.
    if (m_foodName->search(typed) == 0)
        return {};
    // Put in the edit after the search so the user sees what was searched; this dialog keeps its
    // edit text when it shows.
    m_foodName->searchEdit()->setText(typed);
    return chosen(*m_foodName);
}

Choice SelectionDialogs::chooseDishByCode(const QString& code)
{
    SelectKey = code;
    m_dishCode->setRows(masters::DishSearch::all(data()));
    return chosen(*m_dishCode);
}

Choice SelectionDialogs::chooseDishByName(const QString& text)
{
    // The dish name dialog empties its own edit on showing, so the typed text is not put there.
    if (m_dishName->search(text) == 0)
        return {};
    return chosen(*m_dishName);
}

} // namespace widgets
