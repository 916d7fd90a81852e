// The progress bar on standard error: items done of the total and the item
// last started, redrawn in place. Shown only when standard error is a
// terminal, so logs and pipes never receive it.
#pragma once

#include <QString>

namespace lumvo::cli {

class ProgressLine {
public:
    explicit ProgressLine(bool wanted);
    bool shown() const { return enabled_; }
    void update(int done, int total, const QString& current);
    // Removes the bar so a line can be printed; the next update draws it again.
    void clear();

private:
    bool enabled_ = false;
    bool drawn_ = false;
};

// Whether standard error is a terminal.
bool standardErrorIsTerminal();

}  // namespace lumvo::cli
