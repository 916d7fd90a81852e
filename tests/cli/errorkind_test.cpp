// The tokens --json gives the kinds of failure: scripts branch on them, so
// every kind has its own, a camelCase word, and none is given to "no failure".
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "errorkind.h"

using namespace lumvo::engine;

namespace {

TEST(ErrorKindToken, EveryKindHasItsOwnCamelCaseWord)
{
    static const QRegularExpression camelCase(QStringLiteral("^[a-z]+([A-Z][a-z]*)*$"));
    QSet<QString> seen;
    for (int k = int(FailureKind::None) + 1; k <= int(kLastFailureKind); ++k) {
        const QString token = lumvo::cli::errorKindToken(FailureKind(k));
        SCOPED_TRACE(k);
        EXPECT_TRUE(camelCase.match(token).hasMatch()) << token.toStdString();
        EXPECT_FALSE(seen.contains(token)) << token.toStdString();
        seen.insert(token);
    }
    EXPECT_EQ(lumvo::cli::errorKindToken(FailureKind::None), QString());
}

}  // namespace
