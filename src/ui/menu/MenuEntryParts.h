#pragma once

#include <QList>
#include <QString>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace menuscreens {

// The small pieces the parts of the menu entry screen are built from, so
// that its buttons, number fields and choices look and behave alike.
namespace parts {

// A push button that Enter in a field never presses.
QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent);
// A row of widgets without margins, as one panel to show or hide.
QWidget* row(const QList<QWidget*>& widgets, QWidget* parent);
// A right-aligned field of at most `digits` digits, input method off.
QLineEdit* numberEdit(int digits, QWidget* parent);
// The field's whole number; empty when it holds none.
std::optional<int> numberIn(const QLineEdit* edit);
void showNumber(QLineEdit* edit, std::optional<int> value);
// A framed choice of `count` radio buttons, numbered from 0 in group.
QGroupBox* choiceBox(const QString& title, int count, QButtonGroup* group, QWidget* parent);

} // namespace parts

} // namespace menuscreens
