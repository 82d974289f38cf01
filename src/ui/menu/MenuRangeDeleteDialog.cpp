/*
 * Builds the range delete dialog and runs it: two date fields under a red title band, then the run
 * and cancel buttons. run checks that both fields hold readable dates, then passes the range and
 * the prompter to menu::MenuDays::deleteRange. The dialog closes with accept only when that call
 * returns true. It stays open on a bad date, a false return or a store error.
 */
#include "ui/menu/MenuRangeDeleteDialog.h"

#include "menu/MenuDays.h"
#include "store/StoreError.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/TitleBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace menuscreens {

// With no prompter given, the dialog owns a MessageBoxPrompter parented to itself. m_ownPrompter
// is declared before m_prompter, so it already exists when m_prompter takes its pointer.
MenuRangeDeleteDialog::MenuRangeDeleteDialog(const QSqlDatabase& aaa, store::Prompter* prompter,
                                             QWidget* parent)
    : QDialog(parent), m_aaa(aaa),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()), m_from(new widgets::DateField(this)),
      m_to(new widgets::DateField(this)), m_run(new QPushButton(u"実　　行"_s, this)),
      m_cancel(new QPushButton(u"キャンセル"_s, this))
{
    setObjectName(u"kondate_DEL"_s);
    setWindowTitle(u"kondate_DEL"_s);

    auto* heading = widgets::makeTitleBand(u"献立データの削除"_s, u"#c00000"_s, 1.5, 8, this);

    auto* rangeLabel = new QLabel(u"削除範囲の指定"_s, this);
    rangeLabel->setObjectName(u"RangeLabel"_s);
    auto* tilde = new QLabel(u"～"_s, this);

    // Neither button becomes the dialog's default when it is focused, so Return is not tied to the
    // run button.
    m_run->setAutoDefault(false);
    m_run->setMinimumSize(110, 32);
    m_cancel->setAutoDefault(false);
    m_cancel->setMinimumSize(110, 32);
    connect(m_run, &QPushButton::clicked, this, &MenuRangeDeleteDialog::run);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(tilde);
    dates->addWidget(m_to);
    dates->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 16);
    body->setSpacing(10);
    body->addWidget(rangeLabel);
    body->addLayout(dates);
    body->addSpacing(6);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(body);
    // Tab goes from the first date to the second, then to run, then to cancel. The order is set on
    // the inner edits because they are the widgets that take the focus.
    setTabOrder(m_from->edit(), m_to->edit());
    setTabOrder(m_to->edit(), m_run);
    setTabOrder(m_run, m_cancel);
    m_from->setFocus();
}

MenuRangeDeleteDialog::~MenuRangeDeleteDialog() = default;

void MenuRangeDeleteDialog::run()
{
    // A mistyped date must not be taken as empty: an empty from date
    // reaches back to the first menu day.
    for (widgets::DateField* field : {m_from, m_to})
        if (!field->hasValidText()) {
            // The first field with unreadable text gets the warning and the focus, with its text
            // selected. Nothing is deleted.
            m_prompter->warning(invalidDateMessage());
            field->edit()->setFocus();
            field->edit()->selectAll();
            return;
        }
    try {
        // A false return, such as No to the question, leaves the dialog open and shows no further
        // message.
        if (!menu::MenuDays::deleteRange(m_aaa, m_from->date(), m_to->date(), *m_prompter))
            return;
    } catch (const store::StoreError& e) {
        // Nothing was deleted (one transaction); the dialog stays.
        m_prompter->warning(e.message());
        return;
    }
    accept();
}

} // namespace menuscreens
