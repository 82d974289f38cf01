#pragma once

#include "ui/widgets/SelectionDialog.h"

namespace widgets {

// The selection of a food or a dish by code: the whole master in code
// order, standing on the code nearest to what was typed. selectKey is the
// text shared with the callers (SelectKey): a caller puts the typed code
// into it before showing the dialog, which then uses it as its buffer of
// digits. In the list each digit is added to the buffer; Enter with digits
// pending jumps to the nearest code and empties the buffer, Enter without
// chooses the current row. In the dish dialog any other character key
// without digits pending moves one row down.
class CodeSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    CodeSelectionDialog(const QString& caption, const QString& note, const QString& codeTitle,
                        const QString& nameTitle, bool otherKeysMoveDown, QString& selectKey,
                        QWidget* parent = nullptr);

protected:
    bool listKeyPressed(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;

private:
    void jumpToSelectKey();

    bool m_otherKeysMoveDown;
    QString& m_selectKey;
};

} // namespace widgets
