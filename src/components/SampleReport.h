#pragma once

#include "components/BandReport.h"

namespace components {

// A small report that uses every part of the engine (title, headers, two
// group levels, ruled cells, sums, column and page footers, rotated text,
// bars): it drives the print preview in tests and in the screenshots, and
// shows the next report's author how the parts fit together.
class SampleReport {
public:
    // The report's bands.
    static BandReport design();
    // days days of four dishes each, from 2024-04-01, grouped by week and day.
    static QList<Record> records(int days);
    static ReportDocument build(int days = 9) { return design().layout(records(days)); }
};

} // namespace components
