#pragma once

#include "components/ExportProgress.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace widgets {

// "データ出力中": the small always-on-top box that a grid's spreadsheet
// export shows while it runs, with its bar, a centred status text and
// "キャンセル". While it is shown the screen that owns the grid takes no
// input; when it closes, that screen comes back to the front.
class ExportProgressDialog : public QDialog, public components::ExportProgress {
    Q_OBJECT
public:
    explicit ExportProgressDialog(QWidget* owner);

    QLabel* label() const { return m_label; }
    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

    void start(const QString& text) override;
    void setMaximum(int maximum) override;
    void setValue(int value) override;
    void setText(const QString& text) override;
    void processEvents() override;
    bool cancelled() const override { return m_cancelled; }
    void finish() override;

signals:
    // The bar stands at value; for tests that act at a given record.
    void advanced(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};

} // namespace widgets
