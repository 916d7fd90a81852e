/*
 * Builds a CliText from a source text and its Qt translation.
 */
#include "clitext.h"

#include <QCoreApplication>

namespace lumvo::cli {

CliText CliText::translate(const char* context, const char* source)
{
    return CliText(QString::fromUtf8(source), QCoreApplication::translate(context, source));
}

}  // namespace lumvo::cli
