#include "ui/ModalDriver.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "store/Prompter.h"
#include "ui/app/MainWindow.h"
#include "ui/masters/SupplierScreen.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using masterscreens::SupplierScreen;
using widgets::DataGrid;

namespace {

// Three suppliers, the second with purchase totals the screen must not touch.
class SupplierScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        folder.dataSql(u"INSERT INTO GyosyaM (Gyosya_ID, Gyosyamei, kin1) VALUES "
                       "(1, '青果センター', NULL), (2, '山田精肉店', 123450000), "
                       "(5, '田中米穀', NULL)"_s);
        openData();
        screen = std::make_unique<SupplierScreen>();
        screen->show();
        grid = screen->grid();
        grid->setFocus();
    }
    int column(const QString& field) const { return screen->model()->column(field); }
    QString at() const
    {
        const QModelIndex i = grid->currentIndex();
        return u"%1,%2"_s.arg(i.row()).arg(screen->model()->record().fieldName(i.column()));
    }
    void go(int row, const QString& field)
    {
        grid->setCurrentIndex(grid->model()->index(row, column(field)));
    }
    // Types into the current cell as the user does (a name through the
    // input method) and ends with Enter.
    void typeAndEnter(const QString& text)
    {
        QTest::keyClick(grid, Qt::Key_F2);
        // Editors closed before wait for their deletion: the open one is
        // the one shown.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        if (text.front().isDigit())
            QTest::keyClicks(editor, text);
        else
            commitText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void close() const
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    }
    QString stored() const
    {
        return folder
            .dataValue(u"SELECT group_concat(Gyosya_ID || ':' || ifnull(Gyosyamei, '') || ':' || "
                       "ifnull(kin1, ''), ',') FROM (SELECT * FROM GyosyaM ORDER BY Gyosya_ID)"_s)
            .toString();
    }

    std::unique_ptr<SupplierScreen> screen;
    DataGrid* grid = nullptr;
};

} // namespace

TEST_F(SupplierScreenTest, CaptionsColumnsAndTheFullNavigator)
{
    EXPECT_EQ(screen->windowTitle(), u"業者マスターの登録"_s);
    EXPECT_EQ(screen->findChild<QLabel*>(u"Heading"_s)->text(), u"業者マスターの登録"_s);
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{u"業者コード"_s, u"業者名"_s}));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(at(), u"0,Gyosya_ID"_s);
    QStringList tips;
    using Button = widgets::RecordNavigator::Button;
    for (Button b : {Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert,
                     Button::Delete, Button::Edit, Button::Post, Button::Cancel, Button::Refresh})
        if (screen->navigator()->button(b)->isVisibleTo(screen.get()))
            tips << screen->navigator()->button(b)->toolTip();
    EXPECT_EQ(tips.size(), 10);
}

// Number, Enter, name, Enter: the cursor ends in the name column of the
// next row, ready for the next name; on the last row it stays.
TEST_F(SupplierScreenTest, EnterGoesFromNumberToNameAndDownTheNames)
{
    go(0, u"Gyosya_ID"_s);
    typeAndEnter(u"3"_s);
    EXPECT_EQ(at(), u"0,Gyosyamei"_s);
    typeAndEnter(u"青果センター南"_s);
    EXPECT_EQ(at(), u"1,Gyosyamei"_s);
    QTest::keyClick(grid, Qt::Key_Return); // Enter without editing walks down too
    EXPECT_EQ(at(), u"2,Gyosyamei"_s);
    typeAndEnter(u"田中米穀店"_s);
    EXPECT_EQ(at(), u"2,Gyosyamei"_s); // the last row: no new row, no move
    EXPECT_EQ(grid->model()->rowCount(), 3);
    close();
    EXPECT_EQ(stored(), u"2:山田精肉店:123450000,3:青果センター南:,5:田中米穀店:"_s);
}

// A supplier added at the end with the navigator: the typed row is stored
// and the money columns stay empty.
TEST_F(SupplierScreenTest, NewSupplierIsStored)
{
    screen->navigator()->button(widgets::RecordNavigator::Button::Insert)->click();
    EXPECT_EQ(grid->rowMarker(3), u"＊"_s);
    EXPECT_EQ(at(), u"3,Gyosya_ID"_s);
    typeAndEnter(u"8"_s);
    EXPECT_EQ(at(), u"3,Gyosyamei"_s);
    typeAndEnter(u"佐藤鮮魚"_s);
    close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(stored(), u"1:青果センター:,2:山田精肉店:123450000,5:田中米穀:,8:佐藤鮮魚:"_s);
}

// A new supplier under a number already used is refused when the row is
// stored (the cursor leaves it): the message is Japanese, the row stays in
// edit with all that was typed, and once given a free number it is stored.
TEST_F(SupplierScreenTest, UsedNumberIsRefusedAndTheNewRowStaysInEdit)
{
    ModalDriver driver;
    QStringList messages;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        messages << box->text().remove(u'\n');
        box->accept();
    });
    QTest::keyClick(grid, Qt::Key_Insert);
    typeAndEnter(u"2"_s);
    typeAndEnter(u"鈴木乾物"_s);
    QTest::keyClick(grid, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages,
              QStringList{u"業者コード「2」は既に登録されていますので、追加できません。"_s});
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->rowMarker(3), u"＊"_s);
    EXPECT_EQ(grid->model()->index(3, column(u"Gyosya_ID"_s)).data().toInt(), 2);
    EXPECT_EQ(grid->model()->index(3, column(u"Gyosyamei"_s)).data().toString(), u"鈴木乾物"_s);
    EXPECT_EQ(stored(), u"1:青果センター:,2:山田精肉店:123450000,5:田中米穀:"_s);

    go(3, u"Gyosya_ID"_s);
    typeAndEnter(u"9"_s);
    close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(stored(), u"1:青果センター:,2:山田精肉店:123450000,5:田中米穀:,9:鈴木乾物:"_s);
}

// Deletion is the user's to make: Ctrl+Delete asks, and on Yes removes the
// current supplier.
TEST_F(SupplierScreenTest, CtrlDeleteRemovesTheSupplierAfterTheQuestion)
{
    go(1, u"Gyosyamei"_s);
    QStringList asked;
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        ModalDriver driver;
        driver.expect<QMessageBox>([&](QMessageBox* box) {
            asked << box->text();
            box->button(button)->click();
        });
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(driver.unexpected(), QStringList());
    }
    EXPECT_EQ(asked, QStringList(2, u"このデータを削除します。"_s));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    close();
    EXPECT_EQ(stored(), u"1:青果センター:,5:田中米穀:"_s);
}

TEST_F(SupplierScreenTest, OpensFromTheMainMenuButton)
{
    screen.reset();
    store::ScriptedPrompter prompter;
    app::MainWindow main(&prompter);
    // As start-up leaves it (the window's construction let go of the data).
    openData();
    dm.FirstActivation = false;
    ModalDriver driver;
    int rows = -1;
    driver.expect<SupplierScreen>([&](SupplierScreen* s) {
        rows = s->model()->rowCount();
        QTest::mouseClick(s->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    });
    main.button(u"納入業者マスター"_s)->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(rows, 3);
}
