/*
 * Shows a ReportDocument one page at a time, as an image rendered at the chosen zoom, with buttons
 * and keys for paging and zooming. Every change to m_page or m_zoom goes through showPage or
 * setZoom, which clamp the value and call render only when it changed; render then redraws the
 * page and updates the page label, the button states and the zoom box. print hands a printer to
 * choosePrinter and then to printTo, which paints the chosen pages with ReportRenderer; saveAsPdf
 * asks for a path and lets ReportRenderer write the file.
 */
#include "ui/widgets/ReportPreview.h"

#include "components/ReportRenderer.h"
#include "store/Platform.h"
#include "store/Prompter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so a focused toolbar button does not become the dialog's default button
    // for Enter.
    b->setAutoDefault(false);
    return b;
}

} // namespace

const QList<int>& ReportPreview::zoomSteps()
{
    static const QList<int> steps = {50, 75, 100, 125, 150, 200, 300};
    return steps;
}

ReportPreview::ReportPreview(components::ReportDocument doc, const QString& title,
                             store::Platform& platform, store::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc)), m_title(title), m_platform(platform),
      m_prompter(prompter)
{
    setWindowTitle(u"印刷プレビュー - "_s + title);
    // QPrintDialog writes the chosen device and range into the caller's printer, which is what
    // printTo reads afterwards.
    choosePrinter = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(u"印刷"_s);
        return dialog.exec() == QDialog::Accepted;
    };

    auto* bar = new QHBoxLayout;
    auto* print = button(u"印刷(&P)"_s, u"PrintButton"_s, this);
    auto* pdf = button(u"PDF保存(&S)"_s, u"PdfButton"_s, this);
    m_first = button(u"|◀"_s, u"FirstPageButton"_s, this);
    m_previous = button(u"◀"_s, u"PreviousPageButton"_s, this);
    m_next = button(u"▶"_s, u"NextPageButton"_s, this);
    m_last = button(u"▶|"_s, u"LastPageButton"_s, this);
    m_first->setToolTip(u"最初のページ"_s);
    m_previous->setToolTip(u"前のページ"_s);
    m_next->setToolTip(u"次のページ"_s);
    m_last->setToolTip(u"最後のページ"_s);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(u"PageLabel"_s);
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    auto* zoomOutButton = button(u"縮小"_s, u"ZoomOutButton"_s, this);
    auto* zoomInButton = button(u"拡大"_s, u"ZoomInButton"_s, this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(u"ZoomBox"_s);
    for (int step : zoomSteps())
        m_zoomBox->addItem(u"%1%"_s.arg(step), step);
    auto* close = button(u"閉じる(&C)"_s, u"CloseButton"_s, this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{print, pdf, m_first, m_previous, m_pageLabel, m_next,
                                         m_last, zoomOutButton, m_zoomBox, zoomInButton})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);

    // The label has no parent here; setWidget below makes the scroll area its owner.
    m_sheet = new QLabel;
    m_sheet->setObjectName(u"Sheet"_s);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_sheet);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(print, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    // On an empty document this asks for page -1, which showPage clamps to 0.
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(int(m_doc.pageCount()) - 1); });
    connect(zoomInButton, &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &ReportPreview::zoomOut);
    // activated fires only for the user's choice, not for render's setCurrentIndex, so rendering
    // never loops back into setZoom.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(1000, 860);
    // Draws page 0 at the default zoom and brings the controls into line with it.
    render();
}

void ReportPreview::showPage(int page)
{
    // With 5 pages, page 7 becomes 4 and -1 becomes 0; with no pages the upper bound is max(0, -1)
    // = 0.
    const int clamped = std::clamp(page, 0, std::max(0, int(m_doc.pageCount()) - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    render();
}

void ReportPreview::setZoom(int percent)
{
    // Only the range is clamped, so a zoom between steps, such as 110, is kept as given.
    const int clamped = std::clamp(percent, zoomSteps().first(), zoomSteps().last());
    if (clamped == m_zoom)
        return;
    m_zoom = clamped;
    render();
}

void ReportPreview::zoomIn()
{
    // The steps ascend, so the first one above the current zoom is the next larger: 110 goes to
    // 125, and at 300 nothing changes.
    for (int step : zoomSteps()) {
        if (step > m_zoom) {
            setZoom(step);
            return;
        }
    }
}

void ReportPreview::zoomOut()
{
    // Walks the steps from the top to find the next smaller one: 110 goes to 100, and at 50
    // nothing changes.
    for (auto it = zoomSteps().rbegin(); it != zoomSteps().rend(); ++it) {
        if (*it < m_zoom) {
            setZoom(*it);
            return;
        }
    }
}

void ReportPreview::render()
{
    const int pages = int(m_doc.pageCount());
    // An empty document reads "0 / 0" rather than "1 / 0".
    m_pageLabel->setText(u"%1 / %2 ページ"_s.arg(pages == 0 ? 0 : m_page + 1).arg(pages));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pages);
    m_last->setEnabled(m_page + 1 < pages);
    // findData gives -1 for a zoom that is not a step, and that leaves no item selected.
    const int index = m_zoomBox->findData(m_zoom);
    m_zoomBox->setCurrentIndex(index);
    if (index < 0)
        m_zoomBox->setEditText(u"%1%"_s.arg(m_zoom));
    if (pages == 0) {
        m_sheet->clear();
        return;
    }
    // Drawn at the screen's own pixel density, so the sheet stays sharp.
    const double ratio = devicePixelRatioF();
    // The resolution scales the design DPI by both the zoom and the screen ratio: at 150% on a
    // ratio-2 screen it is kDesignDpi × 1.5 × 2.
    QImage image = components::ReportRenderer::pageImage(
        m_doc, m_page, components::ReportDocument::kDesignDpi * m_zoom / 100.0 * ratio);
    // Declaring the ratio makes the pixmap take its logical size, so the sheet shows at the zoom
    // rather than doubled.
    image.setDevicePixelRatio(ratio);
    m_sheet->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not size its widget, so the label is resized to the new pixmap to keep
    // the scroll range right.
    m_sheet->resize(m_sheet->sizeHint());
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        // Plain Home and End fall through to QDialog; only with Ctrl do they jump to the first or
        // last page.
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(int(m_doc.pageCount()) - 1);
            return;
        }
        break;
    default:
        break;
    }
    // Any other key, such as Escape, keeps the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    printer.setPageLayout(m_doc.pageLayout());
    // The layout places everything from the sheet's corner; the printer's
    // unprintable edge is inside the report's own margins.
    printer.setFullPage(true);
    // Bounds the page range that the print dialog offers to the document's pages.
    printer.setFromTo(1, int(m_doc.pageCount()));
    if (!choosePrinter(printer, this))
        return;
    printTo(printer);
}

void ReportPreview::printTo(QPrinter& printer)
{
    const int pages = int(m_doc.pageCount());
    int from = 1;
    int to = pages;
    // With 10 pages, a range of 3 to 20 prints pages 3 to 10, and a To of 0 runs to the last page;
    // CurrentPage prints the shown page only, and any other choice prints them all.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    // Set again here because printTo can also be called with a printer that print did not prepare.
    printer.setFullPage(true);
    QPainter painter;
    // from > to happens with an empty document, where from is 1 and to is 0.
    if (from > to || !painter.begin(&printer)) {
        m_prompter.warning(u"印刷できませんでした。"_s);
        return;
    }
    for (int page = from; page <= to; ++page) {
        // Each page after the first starts a new sheet; calling newPage before the first page
        // would leave a blank sheet.
        if (page > from)
            printer.newPage();
        // The range counts pages from 1, while the document counts them from 0.
        components::ReportRenderer::paintPage(painter, m_doc, page - 1, printer.resolution());
    }
    if (!painter.end())
        m_prompter.warning(u"印刷できませんでした。"_s);
}

bool ReportPreview::saveAsPdf()
{
    QString path = m_platform.chooseSaveFile(u"PDF保存"_s, pdfFolder, u"PDF ファイル (*.pdf)"_s);
    if (path.isEmpty())
        return false;
    // "report" becomes "report.pdf", but "report.v2" keeps its name, because QFileInfo finds the
    // suffix "v2".
    if (QFileInfo(path).suffix().isEmpty())
        path += u".pdf"_s;
    // The platform's dialog does not ask about an existing file; we do.
    if (QFileInfo::exists(path) &&
        !m_prompter.yesNo(u"%1 は既にあります。置き換えますか？"_s.arg(QFileInfo(path).fileName())))
        return false;
    QString error;
    // The renderer's error text is shown to the user unchanged.
    if (!components::ReportRenderer::writePdf(m_doc, path, &error)) {
        m_prompter.warning(error);
        return false;
    }
    return true;
}

} // namespace widgets
