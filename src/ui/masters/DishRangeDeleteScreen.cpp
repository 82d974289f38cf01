/*
 * Shows a "from" and a "to" code edit and a run button. Each click hands both texts and the
 * prompter to DishRecipes::deleteRange on the aaa() session. The screen stays open afterwards.
 */
#include "ui/masters/DishRangeDeleteScreen.h"

#include "masters/DataModule.h"
#include "masters/DishRecipes.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/TopBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

// m_ownPrompter is declared before m_prompter, so it is built first, and only when no prompter is
// given.
DishRangeDeleteScreen::DishRangeDeleteScreen(store::Prompter* prompter, QWidget* parent)
    : ModalScreen(parent),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()), m_from(new QLineEdit(this)),
      m_to(new QLineEdit(this)), m_run(new QPushButton(u"実　　行"_s, this))
{
    setObjectName(u"RyoriM_Del"_s);
    setWindowTitle(u"料理マスタの範囲指定削除"_s);
    auto* bar = new widgets::TopBar(QString(), this);
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);

    auto* note = new QLabel(u"料理コードで指定した範囲の料を削除します。"_s, this);
    m_from->setObjectName(u"FromCode"_s);
    m_to->setObjectName(u"ToCode"_s);
    // Both edits take direct input only and are sized for nine digits plus 16 pixels.
    for (QLineEdit* edit : {m_from, m_to}) {
        widgets::applyInputMode(edit, widgets::InputMode::Off);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(u"000000000"_s) + 16);
    }
    m_run->setObjectName(u"RunButton"_s);
    // The run button is not auto-default, so Enter in an edit does not start a delete.
    m_run->setAutoDefault(false);
    m_run->setMinimumSize(120, 34);
    connect(m_run, &QPushButton::clicked, this, &DishRangeDeleteScreen::run);

    auto* range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(u"～"_s, this));
    range->addWidget(m_to);
    range->addStretch();
    range->addWidget(m_run);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(14);
    body->addWidget(note);
    body->addLayout(range);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body);
    layout->addStretch();
    resize(520, 170);
}

DishRangeDeleteScreen::~DishRangeDeleteScreen() = default;

// A new DishRecipes is made on each click. Nothing here closes the screen or clears the edits, so
// another range can be run straight away.
void DishRangeDeleteScreen::run()
{
    masters::DishRecipes(masters::dataModule().session().aaa())
        .deleteRange(m_from->text(), m_to->text(), *m_prompter);
}

} // namespace masterscreens
