/*
 * Draws the progress bar on standard error as one line rewritten in place. It does this only when
 * the caller wanted a bar and standard error was a terminal at construction. drawn_ records
 * whether a bar is on screen, so clear() writes nothing when there is none.
 */
#include "progressline.h"

#include <QFileInfo>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lumvo::cli {

namespace {

constexpr int kBarWidth = 24;
constexpr int kNameWidth = 40;

}  // namespace

bool standardErrorIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

ProgressLine::ProgressLine(bool wanted)
    : enabled_(wanted && standardErrorIsTerminal())
{}

void ProgressLine::update(int done, int total, const QString& current)
{
    if (!enabled_ || total <= 0)
        return;
    // Integer division rounds down, so done 3 of total 8 gives 9 '#' and 15 '-'. The bar is full
    // only when done equals total.
    const int filled = done * kBarWidth / total;
    QString name = QFileInfo(current).fileName();
    // A long name keeps its last 39 characters behind an ellipsis, which makes it 40 characters
    // wide.
    if (name.size() > kNameWidth)
        name = QStringLiteral("…") + name.right(kNameWidth - 1);
    // The carriage return followed by ESC [K returns to the start of the line and erases it, so a
    // shorter line leaves no remains of the last one.
    const QString line = QStringLiteral("\r\033[K[%1%2] %3/%4 %5")
                             .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char('-')))
                             .arg(done)
                             .arg(total)
                             .arg(name);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::clear()
{
    if (!drawn_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace lumvo::cli
