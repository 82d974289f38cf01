/*
 * Builds the widgets of the menu entry screen alike; each one is created with the given parent,
 * which then owns it. numberEdit, numberIn and showNumber work as a set: the field takes at most
 * the given number of ASCII digits. numberIn reads it back as an optional int, and showNumber
 * writes one, with empty text for none.
 */
#include "ui/menu/MenuEntryParts.h"

#include "ui/widgets/InputMode.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace menuscreens::parts {

QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // With autoDefault off, Enter in a dialog field never presses this button.
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

QWidget* row(const QList<QWidget*>& widgets, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QWidget* w : widgets) {
        // Reparenting moves each widget into the row's box, so the whole row shows and hides as
        // one.
        w->setParent(box);
        layout->addWidget(w);
    }
    return box;
}

QLineEdit* numberEdit(int digits, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(digits);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,%1}"_s.arg(digits)), edit));
    edit->setAlignment(Qt::AlignRight);
    // The width fits digits + 2 zeros plus 12 pixels; for 5 digits, the width of seven zeros plus
    // 12.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')) + 12);
    widgets::applyInputMode(edit, widgets::InputMode::Off);
    return edit;
}

std::optional<int> numberIn(const QLineEdit* edit)
{
    bool ok = false;
    // An empty field fails toInt and gives nullopt, not zero.
    const int value = edit->text().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void showNumber(QLineEdit* edit, std::optional<int> value)
{
    edit->setText(value ? QString::number(*value) : QString());
}

QGroupBox* choiceBox(const QString& title, int count, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 2, 8, 4);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(box);
        // Ids 0 to count - 1 are the ids that checkedId and idToggled report for these buttons.
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace menuscreens::parts
