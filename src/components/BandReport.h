#pragma once

#include "components/Band.h"
#include "components/ReportDocument.h"

#include <optional>

namespace components {

// One level of grouping: records with equal keys in a row form a group,
// which opens with the header band and closes with the footer band (whose
// context holds the group's records, for its sums).
struct GroupLevel {
    std::function<QVariant(const Record&)> key;
    std::optional<Band> header;
    std::optional<Band> footer;
    bool repeatHeaderOnNewPage = false; // print the header again atop a new page
};

// The band engine: lays a report's records out on pages. Per page: the page
// header, the title (first page only), the column header, then the bands
// for the records (group headers, detail, group footers, outer groups
// first), the column footer right after the page's last band, and the page
// footer at the foot of the page. The summary follows the last column
// footer. A band that does not fit above the column and page footers starts
// a new page; a band taller than an empty page prints anyway.
class BandReport {
public:
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    std::optional<Band> title;
    std::optional<Band> pageHeader;
    std::optional<Band> columnHeader;
    QList<GroupLevel> groups; // outermost first
    std::optional<Band> detail;
    std::optional<Band> columnFooter; // context: the page's detail records
    std::optional<Band> summary;      // context: all records
    std::optional<Band> pageFooter;

    // Lays out the records, which must come in group order. No records still
    // give one page with the headers, the column footer and the summary.
    ReportDocument layout(const QList<Record>& records) const;

private:
    class Run;
};

} // namespace components
