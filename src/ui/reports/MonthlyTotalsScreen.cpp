/*
 * Builds the monthly totals dialog and runs one of two reports over the aaa and ahm databases. A
 * prompter or platform given by the caller is used as it is; otherwise the screen creates and owns
 * a message-box prompter or desktop platform. On first show the rice edit, the target names and a
 * period covering the current month are filled, and any later change of the start date moves the
 * end date to the last day of that month. A run checks both dates, computes and lays out the
 * report under a wait cursor, then passes the preview to showPreview. Closing the dialog stores
 * the rice grams in PM6.
 */
#include "ui/reports/MonthlyTotalsScreen.h"

#include "masters/DataModule.h"
#include "masters/SettingsRow.h"
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"
#include "reports/monthly_quantities/MonthlyQuantityReport.h"
#include "store/StoreError.h"
#include "ui/app/DesktopPlatform.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/ReportPreview.h"
#include "ui/widgets/TopBar.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reportscreens {

namespace {

// The hourglass while a report is computed and laid out.
class WaitCursor {
public:
    // The override cursor is pushed on construction and popped on destruction, so it is restored
    // even when a report throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Not copyable, so a copy can never pop the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// m_ownPrompter and m_ownPlatform are declared before m_prompter and m_platform, so they already
// exist when .get() is taken for the fallback.
MonthlyTotalsScreen::MonthlyTotalsScreen(QWidget* parent, store::Prompter* prompter,
                                         store::Platform* platform)
    : ModalScreen(parent), m_aaa(masters::dataModule().session().aaa()),
      m_ahm(masters::dataModule().session().ahm()),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_ownPlatform(platform ? nullptr : std::make_unique<app::DesktopPlatform>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()),
      m_platform(platform ? platform : m_ownPlatform.get()),
      m_topBar(new widgets::TopBar(u"月間集計"_s, this)), m_from(new widgets::DateField(this)),
      m_to(new widgets::DateField(this)), m_over(new QRadioButton(u"３歳以上"_s, this)),
      m_under(new QRadioButton(u"３歳未満"_s, this)), m_rice(new QLineEdit(this)),
      m_quantities(new QPushButton(u"月間食量集計"_s, this)),
      m_nutrition(new QPushButton(u"月間栄養計算"_s, this))
{
    setObjectName(u"kondateP21A"_s);
    setWindowTitle(u"月間集計"_s);
    connect(m_topBar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    // The default shows the preview modally; tests can replace it to inspect the document.
    showPreview = [](widgets::ReportPreview& preview) { preview.exec(); };

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(u"期日"_s, this));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(u"～"_s, this));
    dates->addWidget(m_to);
    dates->addStretch();
    // Only the start date drives the end date; editing the end date leaves the start alone.
    connect(m_from->edit(), &QLineEdit::textChanged, this, &MonthlyTotalsScreen::fromChanged);

    auto* targets = new QGroupBox(this);
    auto* targetLayout = new QHBoxLayout(targets);
    targetLayout->addWidget(m_over);
    targetLayout->addWidget(m_under);
    targetLayout->addStretch();
    m_over->setChecked(true);

    auto* ricePanel = new QFrame(this);
    ricePanel->setObjectName(u"RicePanel"_s);
    ricePanel->setFrameShape(QFrame::StyledPanel);
    auto* riceLayout = new QHBoxLayout(ricePanel);
    riceLayout->addWidget(new QLabel(u"持参米飯がある場合は　ｇ数を入力"_s, ricePanel));
    // Whole grams only, so that what is stored in PM6 is a number or empty.
    m_rice->setValidator(new QIntValidator(0, 9999, m_rice));
    m_rice->setAlignment(Qt::AlignRight);
    m_rice->setFixedWidth(70);
    widgets::applyInputMode(m_rice, widgets::InputMode::Off);
    riceLayout->addWidget(m_rice);
    riceLayout->addWidget(new QLabel(u"ｇ"_s, ricePanel));
    riceLayout->addStretch();

    for (QPushButton* b : {m_quantities, m_nutrition}) {
        b->setAutoDefault(false);
        b->setMinimumSize(150, 36);
    }
    // false selects the quantity report, true the nutrition report.
    connect(m_quantities, &QPushButton::clicked, this, [this] { runReport(false); });
    connect(m_nutrition, &QPushButton::clicked, this, [this] { runReport(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_quantities);
    buttons->addWidget(m_nutrition);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 18);
    body->setSpacing(12);
    body->addLayout(dates);
    body->addWidget(targets);
    body->addWidget(ricePanel);
    body->addSpacing(4);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_topBar);
    layout->addLayout(body);
    layout->addStretch();
    resize(520, 300);
}

MonthlyTotalsScreen::~MonthlyTotalsScreen() = default;

// Any state other than "under" checked counts as group 0.
int MonthlyTotalsScreen::targetGroup() const
{
    return m_under->isChecked() ? 1 : 0;
}

void MonthlyTotalsScreen::showEvent(QShowEvent* event)
{
    // activate runs on the first show only, so showing the dialog again keeps what the user typed.
    if (!m_activated) {
        m_activated = true;
        activate();
    }
    ModalScreen::showEvent(event);
}

void MonthlyTotalsScreen::activate()
{
    // PM6 fills the edit only when it is empty; a PM6 of 200 shows "200", a null one leaves it
    // blank.
    if (m_rice->text().isEmpty()) {
        const QVariant pm6 = masters::SettingsRow(m_ahm).value(u"PM6"_s);
        m_rice->setText(pm6.isNull() ? QString() : QString::number(pm6.toInt()));
    }
    const QStringList& names = masters::dataModule().TargetNames;
    m_over->setText(names.value(0));
    m_under->setText(names.value(1));
    const QDate today = QDate::currentDate();
    // The default period is the whole current month: any day in April gives the 1st to the 30th.
    const QDate first(today.year(), today.month(), 1);
    if (m_from->isEmpty())
        m_from->setDate(first);
    if (m_to->isEmpty())
        m_to->setDate(first.addMonths(1).addDays(-1));
}

void MonthlyTotalsScreen::fromChanged()
{
    const QDate from = m_from->date();
    // A partly typed start date is invalid and leaves the end date alone; a valid one on the 10th
    // of a 31-day month sets the end to the 31st.
    if (from.isValid())
        m_to->setDate(QDate(from.year(), from.month(), from.daysInMonth()));
}

bool MonthlyTotalsScreen::datesValid()
{
    // The start date is checked first; the first invalid field gets focus with its text selected
    // for retyping.
    for (widgets::DateField* field : {m_from, m_to})
        if (!field->date().isValid()) {
            m_prompter->warning(invalidDateMessage());
            field->edit()->setFocus();
            field->edit()->selectAll();
            return false;
        }
    return true;
}

void MonthlyTotalsScreen::runReport(bool nutrition)
{
    if (!datesValid())
        return;
    const reports::TotalsRequest request{m_from->date(), m_to->date(), targetGroup(),
                                         reports::riceGramsFromText(m_rice->text())};
    components::ReportDocument doc;
    QString title;
    try {
        // Scoped inside the try, so the cursor is restored before the warning or the preview
        // appears.
        WaitCursor wait;
        if (nutrition) {
            const reports::MonthlyNutrition m =
                reports::MonthlyNutritionReport::compute(m_aaa, m_ahm, request, *m_prompter);
            doc = reports::MonthlyNutritionReport::layout(m);
            title = m.heading.title;
        } else {
            const reports::MonthlyQuantities m =
                reports::MonthlyQuantityReport::compute(m_aaa, m_ahm, request, *m_prompter);
            doc = reports::MonthlyQuantityReport::layout(m);
            title = m.heading.title;
        }
    } catch (const store::StoreError& e) {
        m_prompter->warning(e.message());
        return;
    }
    // The document is moved into the preview, which is shown only after a successful compute.
    widgets::ReportPreview preview(std::move(doc), title, *m_platform, *m_prompter, this);
    showPreview(preview);
}

void MonthlyTotalsScreen::storeRice()
{
    // Empty or non-numeric text stores a null PM6; "250" stores 250.
    const QString text = m_rice->text().trimmed();
    bool number = false;
    const int grams = text.toInt(&number);
    masters::SettingsRow(m_ahm).setValue(u"PM6"_s, number ? QVariant(grams) : QVariant());
}

void MonthlyTotalsScreen::done(int result)
{
    // A storing error is reported, but the dialog still closes.
    try {
        storeRice();
    } catch (const store::StoreError& e) {
        m_prompter->warning(e.message());
    }
    ModalScreen::done(result);
}

} // namespace reportscreens
