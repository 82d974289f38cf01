/*
 * Implements components::ExportProgress as a modal box. start resets the cancel flag and the bar,
 * centres the box on the owner's screen and shows it. Callers then set the maximum and the value,
 * and call processEvents so the box repaints and its button can be clicked. finish hides the box
 * and brings the owner forward. The button, Esc and a close request only set the flag that
 * cancelled() reports.
 */
#include "ui/widgets/ExportProgressDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

ExportProgressDialog::ExportProgressDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                         Qt::WindowStaysOnTopHint),
      m_owner(owner), m_label(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(u"キャンセル"_s, this))
{
    setObjectName(u"ExportProgress"_s);
    setWindowTitle(u"データ出力中"_s);
    // Blocks the owner (and every other window) but not itself.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(200, 110);
    m_label->setAlignment(Qt::AlignCenter);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(16);
    // Enter does not press キャンセル.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
}

void ExportProgressDialog::start(const QString& text)
{
    m_cancelled = false;
    m_label->setText(text);
    // The bar stays empty at 0 of 1 until setMaximum is called.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    // With no owner, or once the owner has been deleted (QPointer null), the box centres on the
    // primary screen.
    if (const QScreen* screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Lets the box appear at once, before the caller's first long step.
    processEvents();
}

void ExportProgressDialog::setMaximum(int maximum)
{
    // A maximum of 0 or less becomes 1, so an empty export shows an empty bar rather than Qt's
    // busy indicator for a 0..0 range.
    m_bar->setRange(0, std::max(maximum, 1));
}

void ExportProgressDialog::setValue(int value)
{
    // The bar is clamped to its maximum, but advanced reports the unclamped value.
    m_bar->setValue(std::min(value, m_bar->maximum()));
    emit advanced(value);
}

void ExportProgressDialog::setText(const QString& text)
{
    m_label->setText(text);
}

void ExportProgressDialog::processEvents()
{
    QCoreApplication::processEvents();
}

void ExportProgressDialog::finish()
{
    // finish may come without start or more than once.
    if (!isVisible())
        return;
    hide();
    if (m_owner) {
        m_owner->activateWindow();
        m_owner->raise();
    }
}

void ExportProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels, as the button does, rather than hiding a running export.
    if (event->key() == Qt::Key_Escape) {
        m_cancelled = true;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ExportProgressDialog::closeEvent(QCloseEvent* event)
{
    m_cancelled = true;
    // The box stays open; a close request only asks for cancellation.
    event->ignore();
}

} // namespace widgets
