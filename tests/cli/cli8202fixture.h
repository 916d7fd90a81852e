// What the lumvo-cli suites on 8202-family images share: a CLI fixture, the
// generated image a test runs on, written as fw/DVD1.bin, and an empty
// private temporary folder once the test is over.
#pragma once

#include "clifixture.h"
#include "family8202qt.h"
#include "family8202reference.h"

#include <gtest/gtest.h>

#include <utility>

class Cli8202ImageTest : public testing::Test {
protected:
    // Keeps the image and writes its stored bytes as fw/DVD1.bin.
    void writeFirmware(lumvo::firmware::testing::GeneratedImage made)
    {
        image = std::move(made);
        fx.write(QStringLiteral("fw/DVD1.bin"), lumvo::firmware::testing::toQt(image.stored));
    }

    void TearDown() override { EXPECT_EQ(fx.temporaryLeftovers(), QStringList()); }

    CliFixture fx;
    lumvo::firmware::testing::GeneratedImage image;
};

// One argument of a lumvo-cli command line.
inline QString arg(const char* text)
{
    return QString::fromUtf8(text);
}
