#pragma once

#include <QString>

namespace components {

// What the spreadsheet export shows while it runs, and the user's way to
// stop it: a dialog on the screens, nothing in tests and on the command
// line. The export clears the cancel flag when it starts the progress and
// asks for it after every record.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // Shows text with the bar at 0 and clears the cancel flag.
    virtual void start(const QString& text) = 0;
    virtual void setMaximum(int maximum) = 0;
    // The bar goes to value (of the maximum).
    virtual void setValue(int value) = 0;
    virtual void setText(const QString& text) = 0;
    // Lets the user interface handle what is waiting (the cancel button).
    virtual void processEvents() {}
    virtual bool cancelled() const = 0;
    virtual void finish() = 0;
};

// Shows nothing and is never cancelled.
class SilentProgress : public ExportProgress {
public:
    void start(const QString&) override {}
    void setMaximum(int) override {}
    void setValue(int) override {}
    void setText(const QString&) override {}
    bool cancelled() const override { return false; }
    void finish() override {}
};

} // namespace components
