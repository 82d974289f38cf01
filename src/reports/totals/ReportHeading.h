#pragma once

#include "components/Band.h"
#include "reports/totals/TotalsRequest.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace reports {

// The title block of the totals reports: the headings of the five seal
// boxes, the title, the period and the institution's name.
struct ReportHeading {
    std::array<QString, 5> seals; // HeadM 職印１ … 職印５
    QString title;
    QString periodText;
    QString institutionName; // HeadM meisyou

    // The heading of a report for a request: the title is the report's
    // name, a blank and the target group's name (TaisyoM); the seals and
    // the institution come from the settings row.
    static ReportHeading read(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                              const QString& reportName, const TotalsRequest& request);
    // "2024年04月01日～2024年04月30日".
    static QString formatPeriod(const QDate& from, const QDate& to);

    // The title band, width design pixels wide: the seal boxes at the left
    // (a caption cell over an empty box each), the title centred beside
    // them, the period under it and the institution's name right-aligned
    // below.
    components::Band titleBand(double width) const;
    // The same without the seal boxes, for a report's further sheets.
    components::Band headingBand(double width) const;

    static constexpr double kTitleBandHeight = 78;

private:
    void addTexts(components::Band& band, int left, int right) const;
};

} // namespace reports
