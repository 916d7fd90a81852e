/*
 * Puts a CLI11 parse error into the user's language. The table of known CLI11 sentences is tried
 * in order, and the first pattern that matches is rebuilt from its catalogue sentence with the
 * captured names and values. QT_TRANSLATE_NOOP only marks each source sentence for the catalogue,
 * so the translation happens when an error is built. A message that matches nothing is kept whole
 * behind a translated introduction.
 */
#include "parseerrortext.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace lumvo::cli {

namespace {

// The capture groups of the pattern fill %1, %2 and so on of the source, in that order.
struct KnownError {
    const char* pattern;  // CLI11's sentence, its names and values captured in order
    const char* source;   // the same sentence with placeholders, in the catalogue
};

// Most specific first: a value out of range is also "name: detail".
const KnownError kKnownErrors[] = {
    {"^A subcommand is required$", QT_TRANSLATE_NOOP("ParseErrorText", "A subcommand is required")},
    {"^(\\S+) is required$", QT_TRANSLATE_NOOP("ParseErrorText", "%1 is required")},
    {"^(\\S+) excludes (\\S+)$", QT_TRANSLATE_NOOP("ParseErrorText", "%1 excludes %2")},
    {"^(\\S+) requires (\\S+)$", QT_TRANSLATE_NOOP("ParseErrorText", "%1 requires %2")},
    {"^The following argument was not expected: (.+)$",
     QT_TRANSLATE_NOOP("ParseErrorText", "The following argument was not expected: %1")},
    {"^The following arguments were not expected: (.+)$",
     QT_TRANSLATE_NOOP("ParseErrorText", "The following arguments were not expected: %1")},
    {"^(\\S+): Value (\\S+) not in range (\\S+) to (\\S+)$",
     QT_TRANSLATE_NOOP("ParseErrorText", "%1: Value %2 not in range %3 to %4")},
    {"^(\\S+): Check (\\S+) value in \\{.*\\} FAILED$",
     QT_TRANSLATE_NOOP("ParseErrorText", "%1: \"%2\" is not one of the allowed values")},
    {"^(\\S+): (\\S+) not in \\{(.*)\\}$", QT_TRANSLATE_NOOP("ParseErrorText", "%1: %2 not in {%3}")},
    {"^(\\S+): (\\d+) required (\\S+) missing$", QT_TRANSLATE_NOOP("ParseErrorText", "%1: %2 required %3 missing")},
};

}  // namespace

QString parseErrorText(const QString& cli11Message)
{
    for (const KnownError& known : kKnownErrors) {
        const QRegularExpression pattern(QString::fromLatin1(known.pattern));
        const QRegularExpressionMatch match = pattern.match(cli11Message);
        if (!match.hasMatch())
            continue;
        // The English source is looked up here. Where there is no translation, the source itself
        // comes back with its placeholders unchanged.
        const QString text = QCoreApplication::translate("ParseErrorText", known.source);
        // One arg() call for all values, so a value holding "%2" stays as typed.
        switch (pattern.captureCount()) {
        // Every pattern in the table has between zero and four captures, so the default case
        // serves the four-capture range sentence. For example, "--jobs: Value 0 not in range 1 to
        // 64" gives "--jobs", "0", "1" and "64" for %1 to %4.
        case 0:
            return text;
        case 1:
            return text.arg(match.captured(1));
        case 2:
            return text.arg(match.captured(1), match.captured(2));
        case 3:
            return text.arg(match.captured(1), match.captured(2), match.captured(3));
        default:
            return text.arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4));
        }
    }
    // The unmatched CLI11 sentence is kept in English, inside the translated introduction.
    return QCoreApplication::translate("ParseErrorText", "the command line is not valid: %1").arg(cli11Message);
}

}  // namespace lumvo::cli
