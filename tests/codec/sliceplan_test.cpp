// Where slices start: at row starts, evenly spread, at most one per row,
// and never below the 175th macroblock row, the last a slice start code names.
#include "codec/sequenceencoder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumvo::testing {
namespace {

struct SliceCase {
    int columns;
    int rows;
    int requested;
    std::vector<int> starts;
};

TEST(SlicePlan, SpreadsSlicesEvenly)
{
    const SliceCase cases[] = {
        {45, 36, 1, {0}},
        {45, 36, 2, {0, 810}},
        {45, 36, 3, {0, 540, 1080}},
        {10, 9, 7, {0, 10, 20, 30, 50, 60, 70}},  // whole rows, as even as they come
        {2, 2, 3, {0, 2}},                        // never more slices than rows
        {1, 1, 5, {0}},
        {1, 256, 256, {}},  // filled in below
    };
    for (const SliceCase& c : cases) {
        std::vector<int> expected = c.starts;
        if (c.rows == 256)
            for (int row = 0; row <= 174; ++row)
                expected.push_back(row);  // rows 175.. cannot start a slice
        EXPECT_EQ(codec::planSliceStarts(c.columns, c.rows, c.requested), expected)
            << c.columns << "x" << c.rows << " / " << c.requested;
    }
}

TEST(SlicePlan, PutsTheSameNumberOfSlicesInEveryRow)
{
    const SliceCase cases[] = {
        {45, 36, 1, {}},  // every row start, filled in below
        {45, 2, 2, {0, 22, 45, 67}},
        {45, 1, 3, {0, 15, 30}},
        {5, 2, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {5, 1, 9, {0, 1, 2, 3, 4}},  // never more than one per macroblock
        {1, 200, 1, {}},             // rows 175.. start none; filled in below
    };
    for (const SliceCase& c : cases) {
        std::vector<int> expected = c.starts;
        if (expected.empty())
            for (int row = 0; row < std::min(c.rows, 175); ++row)
                expected.push_back(row * c.columns);
        EXPECT_EQ(codec::planSliceStartsPerRow(c.columns, c.rows, c.requested), expected)
            << c.columns << "x" << c.rows << " / " << c.requested;
    }
}

}  // namespace
}  // namespace lumvo::testing
