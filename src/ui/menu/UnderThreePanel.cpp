/*
 * Links the under-three copy controls to the HeadM settings on the ahm database: open() loads the
 * automatic choice and the percentage and sets m_open, and close() writes both back and clears it.
 * The percentage is stored each time its edit finishes, but only between open() and close().
 * copy() stores the percentage first, then runs UnderThreeCopy on the aaa database with scaled
 * quantities when "する" is checked and recipe quantities otherwise. Choosing "する" shows the
 * percentage row and choosing "しない" hides it.
 */
#include "ui/menu/UnderThreePanel.h"

#include "masters/DataModule.h"
#include "masters/SettingsRow.h"
#include "menu/UnderThreeCopy.h"
#include "menu/UnderThreeSettings.h"
#include "ui/menu/MenuEntryParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using menu::UnderThreeCopy;
using menu::UnderThreeSettings;

namespace menuscreens {

namespace {

// The settings row is read from the session's ahm database, fetched anew on each call.
QSqlDatabase settings()
{
    return masters::dataModule().session().ahm();
}

} // namespace

UnderThreePanel::UnderThreePanel(store::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_prompter(prompter),
      m_copy(parts::button(u"複写"_s, u"UnderThreeCopyButton"_s, this)),
      m_quantities(new QButtonGroup(this)), m_percent(parts::numberEdit(3, this))
{
    setObjectName(u"UnderThreePanel"_s);
    m_copy->setMinimumWidth(80);
    QGroupBox* choice = parts::choiceBox(u"数量の自動計算"_s, 2, m_quantities, this);
    m_quantities->button(0)->setText(u"しない"_s);
    m_quantities->button(1)->setText(u"する"_s);
    // Checked before the idToggled connection below, so showPercent does not run here; the row
    // starts visible, matching "する".
    m_quantities->button(1)->setChecked(true);
    m_percent->setObjectName(u"PercentEdit"_s);
    m_percentBox = parts::row({m_percent, new QLabel(u"%"_s)}, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_copy);
    layout->addWidget(choice);
    layout->addWidget(m_percentBox);
    // Only the button turning on reacts, so one switch calls showPercent once, not twice.
    connect(m_quantities, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            showPercent();
    });
    connect(m_percent, &QLineEdit::editingFinished, this, &UnderThreePanel::storePercent);
}

void UnderThreePanel::open()
{
    const UnderThreeSettings stored = UnderThreeSettings::open(settings());
    // automatic true maps to id 1, "する".
    m_quantities->button(stored.automatic ? 1 : 0)->setChecked(true);
    m_percent->setText(QString::number(stored.percent));
    m_open = true;
}

// PM7 is shown as stored; a null PM7 leaves the edit empty.
void UnderThreePanel::reloadPercent()
{
    m_percent->setText(masters::SettingsRow(settings()).value(u"PM7"_s).toString());
}

void UnderThreePanel::storePercent()
{
    if (m_open)
        UnderThreeSettings::storePercent(settings(), parts::numberIn(m_percent));
}

void UnderThreePanel::close()
{
    // Runs while m_open is still true, since storePercent writes nothing once it is false.
    storePercent();
    UnderThreeSettings::storeAutomatic(settings(), m_quantities->checkedId() == 1);
    m_open = false;
}

bool UnderThreePanel::copy(int kondateId, int k1)
{
    // copy() reads the percentage from the edit text, so storing it first keeps HeadM equal to
    // what the copy used.
    storePercent();
    const auto quantities = m_quantities->checkedId() == 1 ? UnderThreeCopy::Quantities::Scaled
                                                           : UnderThreeCopy::Quantities::FromRecipe;
    return UnderThreeCopy::run(masters::dataModule().session().aaa(), kondateId, k1,
                               UnderThreeCopy::percentFromText(m_percent->text()), quantities,
                               m_prompter);
}

void UnderThreePanel::showPercent()
{
    m_percentBox->setVisible(m_quantities->checkedId() == 1);
}

} // namespace menuscreens
