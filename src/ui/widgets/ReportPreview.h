#pragma once

#include "components/ReportDocument.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace store {
class Platform;
class Prompter;
} // namespace store

namespace widgets {

// The print preview every report screen opens: the laid-out report one page
// at a time, zoom, paging, printing through the system's print dialog and
// saving as a PDF file. It owns its copy of the document.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(components::ReportDocument doc, const QString& title, store::Platform& platform,
                  store::Prompter& prompter, QWidget* parent = nullptr);

    // The zoom steps in percent, and the default.
    static const QList<int>& zoomSteps();
    static constexpr int kDefaultZoom = 100;

    int currentPage() const { return m_page; } // from 0
    int zoom() const { return m_zoom; }        // percent
    const components::ReportDocument& document() const { return m_doc; }

    void showPage(int page);
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();

    // Asks for the printer and pages; true when the user went ahead. The
    // default shows the system's print dialog; tests put their own answer.
    std::function<bool(QPrinter&, QWidget*)> choosePrinter;

    // Prints the pages the printer's range names (all when none), or
    // reports that it could not.
    void print();
    void printTo(QPrinter& printer);
    // Asks for a file name and writes the PDF; ".pdf" is added when the
    // name has no extension, and an existing file is replaced only when the
    // user agrees. False when cancelled or not written.
    bool saveAsPdf();

    // The folder the PDF dialog starts in.
    QString pdfFolder;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();

    components::ReportDocument m_doc;
    QString m_title;
    store::Platform& m_platform;
    store::Prompter& m_prompter;
    int m_page = 0;
    int m_zoom = kDefaultZoom;

    QPushButton* m_first;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QScrollArea* m_scroll;
    QLabel* m_sheet;
};

} // namespace widgets
