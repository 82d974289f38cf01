/*
 * Tests a grid model over RyoriD that shows one dish at a time through a bound filter, sorts its
 * lines by SubNo and adds a computed food-name column. shown() is the shared helper: it rebinds
 * the filter, reselects and renders each row as "SubNo:name". The row check test shows that a
 * refused row stays pending until it passes the check.
 */
#include "ui/UiFixture.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/SqlGridModel.h"

#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The food lines of two dishes in a grid that shows one dish at a time,
// with the food names looked up beside the codes.
class LineGrid : public UiFixture {
protected:
    void SetUp() override
    {
        openData();
        // The last dish ID holds quote characters, so the filter test can show that the value is
        // bound and compared literally.
        const char* lines[][3] = {{"1101", "20", "06061"},
                                  {"1101", "10", "01001"},
                                  {"1102", "10", "01001"},
                                  {"1101' OR '1'='1", "10", "01001"}};
        for (const auto& l : lines)
            folder.dataSql(
                u"INSERT INTO RyoriD (Ryori_ID, SubNo, Syoku_ID) VALUES (?, ?, ?)"_s,
                {QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2])});
        model = new widgets::SqlGridModel(dm.session().aaa(), u"RyoriD"_s, &grid);
        // Sorting by SubNo puts "10" before "20" for dish 1101, even though "20" was inserted
        // first.
        model->setSort(model->column(u"SubNo"_s), Qt::AscendingOrder);
        model->addLookupColumn(u"食品名"_s, [](const QSqlRecord& row) {
            const QString code = row.value(u"Syoku_ID"_s).toString();
            return QVariant(code == u"01001"_s ? u"アマランサス"_s : QString());
        });
        grid.setGridModel(model);
    }
    QStringList shown(const QString& dish)
    {
        // The dish goes in as a bound argument to the placeholder, never spliced into the SQL
        // text.
        model->setBoundFilter(u"Ryori_ID=?"_s, {dish});
        EXPECT_TRUE(model->select());
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, model->column(u"SubNo"_s)).data().toString() + u':' +
                        model->index(r, model->lookupColumn(0)).data().toString();
        return rows;
    }

    widgets::DataGrid grid;
    widgets::SqlGridModel* model = nullptr;
};

} // namespace

TEST_F(LineGrid, BoundFilterComparesTheValueAsAValue)
{
    EXPECT_EQ(shown(u"1101"_s), (QStringList{u"10:アマランサス"_s, u"20:"_s}));
    EXPECT_EQ(shown(u"1102"_s), QStringList{u"10:アマランサス"_s});
    // Compared as one value, the quoted ID matches only its own row. The double-quoted text
    // matches no row at all.
    EXPECT_EQ(shown(u"1101' OR '1'='1"_s), QStringList{u"10:アマランサス"_s}); // its own row only
    EXPECT_EQ(shown(u"1\" OR \"1\"=\"1"_s), QStringList());
}

TEST_F(LineGrid, LookupColumnIsReadOnlyAndFollowsItsRow)
{
    shown(u"1101"_s);
    const int lookup = model->lookupColumn(0);
    EXPECT_EQ(model->columnCount(), 6);
    EXPECT_EQ(model->headerData(lookup, Qt::Horizontal).toString(), u"食品名"_s);
    // Row 1 is SubNo 20 (code 06061). Its lookup cell is not editable, and setData on it is
    // refused.
    EXPECT_FALSE(model->flags(model->index(1, lookup)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(model->index(1, lookup), u"何か"_s));
    // A row stored with another food shows that food's name.
    ASSERT_TRUE(model->setData(model->index(1, model->column(u"Syoku_ID"_s)), u"01001"_s));
    EXPECT_EQ(model->index(1, lookup).data().toString(), u"アマランサス"_s);
    ASSERT_TRUE(model->post());
    EXPECT_EQ(shown(u"1101"_s), (QStringList{u"10:アマランサス"_s, u"20:アマランサス"_s}));
}

TEST_F(LineGrid, RowCheckKeepsARefusedRowPending)
{
    shown(u"1101"_s);
    // An empty string accepts the row and any other text refuses it. 15 % 10 is 5, so 15 is
    // refused; 30 % 10 is 0, so 30 passes.
    model->setRowCheck([](const QSqlRecord& row) {
        return row.value(u"SubNo"_s).toInt() % 10 == 0 ? QString() : u"十の倍数にしてください。"_s;
    });
    QStringList messages;
    QObject::connect(model, &widgets::SqlGridModel::postFailed,
                     [&](const QString& m) { messages << m; });
    ASSERT_TRUE(model->setData(model->index(0, model->column(u"SubNo"_s)), 15));
    // The refused post emits postFailed with the check's text, keeps row 0 pending and writes
    // nothing with SubNo 15.
    EXPECT_FALSE(model->post());
    EXPECT_EQ(messages, QStringList{u"十の倍数にしてください。"_s});
    EXPECT_EQ(model->pendingRow(), 0);
    EXPECT_EQ(folder.dataValue(u"SELECT COUNT(*) FROM RyoriD WHERE SubNo=15"_s).toInt(), 0);
    // Editing the same pending row to 30 lets the next post succeed.
    ASSERT_TRUE(model->setData(model->index(0, model->column(u"SubNo"_s)), 30));
    EXPECT_TRUE(model->post());
    EXPECT_EQ(folder.dataValue(u"SELECT COUNT(*) FROM RyoriD WHERE SubNo=30"_s).toInt(), 1);
}
