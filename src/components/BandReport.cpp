/*
 * Lays out a BandReport's records on pages in two passes of Run. Run walks the records in order
 * and compares each one's group keys with the previous record's to decide which group footers
 * close and which headers open. Every body band then goes through put, which starts a new page
 * when the band does not fit. m_y is the next free y on the current page and m_bodyTop is where
 * the page's body begins. m_open holds the records of each open group, and m_pageRecords holds the
 * records whose detail went on the current page.
 */
#include "components/BandReport.h"

namespace components {

// One pass of the layout; the second pass knows the page count.
class BandReport::Run {
public:
    Run(const BandReport& report, const QList<Record>& records, int pageCount)
        : m_report(report), m_records(records), m_pageCount(pageCount),
          m_doc(report.orientation, report.marginsMm), m_area(m_doc.contentRect())
    {
    }

    ReportDocument go()
    {
        const qsizetype n = m_records.size();
        const qsizetype levels = m_report.groups.size();
        startPage();
        for (qsizetype i = 0; i < n; ++i) {
            // changed is the first group level whose key differs from the previous record's. The
            // first record opens every level. With groups (region, city), going from (A, X) to (A,
            // Y) gives 1, so only the city footer closes and the city header opens.
            const qsizetype changed = i == 0 ? 0 : firstChangedLevel(i - 1, i);
            if (i > 0)
                closeGroups(changed, i - 1);
            for (qsizetype level = changed; level < levels; ++level)
                openGroup(level, i);
            if (m_report.detail) {
                BandContext context = contextFor(m_records[i], {m_records[i]});
                put(*m_report.detail, context);
            }
            // The record is appended after put, because a page break inside put clears
            // m_pageRecords; the record therefore counts for the page its detail printed on.
            m_pageRecords.append(m_records[i]);
        }
        // With no records, no group was ever opened, so no footer is printed.
        if (n > 0)
            closeGroups(0, n - 1);
        finish();
        return std::move(m_doc);
    }

private:
    bool sameKeys(qsizetype a, qsizetype b, qsizetype upToLevel) const
    {
        // Every level up to upToLevel is compared, so an inner group ends when an outer key
        // changes even if its own key stays the same.
        for (qsizetype l = 0; l <= upToLevel; ++l) {
            const auto& key = m_report.groups[l].key;
            if (key(m_records[a]) != key(m_records[b]))
                return false;
        }
        return true;
    }

    qsizetype firstChangedLevel(qsizetype previous, qsizetype current) const
    {
        for (qsizetype l = 0; l < m_report.groups.size(); ++l) {
            if (!sameKeys(previous, current, l))
                return l;
        }
        // No key differs, so no group closes or opens.
        return m_report.groups.size();
    }

    void openGroup(qsizetype level, qsizetype first)
    {
        qsizetype end = first + 1;
        // The group runs as far as the keys to this level stay equal. This relies on the records
        // coming in group order.
        while (end < m_records.size() && sameKeys(first, end, level))
            ++end;
        // Deeper entries are dropped first, so m_open[level] is always this group's records.
        m_open.resize(level);
        m_open.append(m_records.mid(first, end - first));
        if (const auto& header = m_report.groups[level].header)
            put(*header, contextFor(m_records[first], m_open[level]));
    }

    void closeGroups(qsizetype downToLevel, qsizetype lastRecord)
    {
        // Footers close from the innermost level outwards. Each one sees the last record of the
        // group and the group's records.
        for (qsizetype level = m_report.groups.size() - 1; level >= downToLevel; --level) {
            if (const auto& footer = m_report.groups[level].footer)
                put(*footer, contextFor(m_records[lastRecord], m_open[level]));
        }
        m_open.resize(downToLevel);
    }

    BandContext contextFor(const Record& record, const QList<Record>& rows) const
    {
        // pageNumber is the current page count, which is the 1-based number of the page being
        // filled.
        return BandContext{record, rows, int(m_doc.pageCount()), m_pageCount};
    }

    double footerHeight() const
    {
        // The space kept free at the foot of each page for the column footer and the page footer.
        const double column = m_report.columnFooter ? m_report.columnFooter->totalHeight() : 0;
        return column + pageFooterHeight();
    }

    bool fits(double height) const { return m_y + height <= m_area.bottom() - footerHeight(); }

    void printAt(const Band& band, const BandContext& context)
    {
        band.print(m_doc.page(m_doc.pageCount() - 1), QPointF(m_area.left(), m_y), context);
        m_y += band.totalHeight();
    }

    // A body band: on a new page when it does not fit (unless the page has
    // no body yet, where it could never fit).
    void put(const Band& band, const BandContext& context)
    {
        // A band that does not fit moves on only when the page already holds body bands. On an
        // empty body it prints anyway, because it would not fit on a fresh page either.
        if (!fits(band.totalHeight()) && m_y > m_bodyTop) {
            endPage();
            startPage();
            repeatGroupHeaders();
        }
        BandContext here = context;
        // The context may have been built before the page break, so the page number is set again
        // here.
        here.pageNumber = int(m_doc.pageCount());
        printAt(band, here);
    }

    void startPage()
    {
        m_doc.addPage();
        m_y = m_area.top();
        const BandContext context = contextFor(Record{}, {});
        if (m_report.pageHeader)
            printAt(*m_report.pageHeader, context);
        // The title prints only on the first page, below the page header.
        if (m_report.title && m_doc.pageCount() == 1)
            printAt(*m_report.title, context);
        if (m_report.columnHeader)
            printAt(*m_report.columnHeader, context);
        m_bodyTop = m_y;
        m_pageRecords.clear();
    }

    void repeatGroupHeaders()
    {
        for (qsizetype level = 0; level < m_open.size(); ++level) {
            const GroupLevel& group = m_report.groups[level];
            if (group.repeatHeaderOnNewPage && group.header)
                printAt(*group.header, contextFor(m_open[level].first(), m_open[level]));
        }
        m_bodyTop = m_y;
    }

    void endPage()
    {
        printColumnFooter();
        printPageFooter();
    }

    // The last page: the column footer, then the summary, on a page of its
    // own when it does not fit above the page footer.
    void finish()
    {
        printColumnFooter();
        if (m_report.summary) {
            const double room = m_area.bottom() - pageFooterHeight();
            // The column footer is already printed, so only the page footer is kept free. A new
            // page is started only if something is already on this one.
            if (m_y + m_report.summary->totalHeight() > room && m_y > m_area.top()) {
                printPageFooter();
                startPage();
            }
            // The summary sees every record, with the last one as the current record (an empty
            // record when there are none).
            const Record last = m_records.isEmpty() ? Record{} : m_records.last();
            printAt(*m_report.summary, contextFor(last, m_records));
        }
        printPageFooter();
    }

    void printColumnFooter()
    {
        if (m_report.columnFooter)
            printAt(*m_report.columnFooter, contextFor(Record{}, m_pageRecords));
    }

    void printPageFooter()
    {
        if (m_report.pageFooter) {
            // The page footer jumps to the foot of the area, whatever m_y was.
            m_y = m_area.bottom() - m_report.pageFooter->totalHeight();
            printAt(*m_report.pageFooter, contextFor(Record{}, {}));
        }
    }

    double pageFooterHeight() const
    {
        return m_report.pageFooter ? m_report.pageFooter->totalHeight() : 0;
    }

    const BandReport& m_report;
    const QList<Record>& m_records;
    int m_pageCount;
    ReportDocument m_doc;
    QRectF m_area;
    double m_y = 0;
    double m_bodyTop = 0;
    QList<QList<Record>> m_open; // records of each open group, outermost first
    QList<Record> m_pageRecords;
};

ReportDocument BandReport::layout(const QList<Record>& records) const
{
    // The first pass only counts the pages, for "page n of m".
    Run first(*this, records, 0);
    // Page breaks depend only on band heights and not on any context, so the second pass breaks
    // the pages exactly as the first did. Only the "of m" texts change.
    const int pageCount = int(first.go().pageCount());
    Run second(*this, records, pageCount);
    return second.go();
}

} // namespace components
