// The choices a user has in fitting a picture into a logo's room, with their
// ranges and defaults. One definition, used by the jobs, Lumvo.ini, the
// window's controls and lumvo-cli, so that no front end can disagree with
// another about what a choice means or where it starts.
#pragma once

#include "engine/stockmatch.h"

namespace lumvo::engine {

// The values a numeric choice takes: those that mean something (lumvo-cli
// refuses others), the one it starts at, and the narrower range the
// window's spinner steps through (typing in the window's box may go beyond
// it, as the window has always allowed).
struct ChoiceRange {
    int lowest;
    int highest;
    int initial;
    int stepLowest;
    int stepHighest;
};

// 最小值: the trials start at scale minimum + 1 (with an exact budget, no
// macroblock is quantised finer than that); a stream carries scales 1..31.
inline constexpr ChoiceRange kMinimumScaleRange{0, 30, 4, 2, 30};
// 最大值: at most this many trials of rising scales (not with an exact
// budget); more than 31 could never be made.
inline constexpr ChoiceRange kMaximumTrialsRange{1, 31, 30, 2, 30};

struct FittingChoices {
    // The picture is made at the stock logo's size (placed by stockFit) and
    // the stream copies the stock header's values and slice structure.
    bool matchStock = true;
    StockFit stockFit = StockFit::KeepProportions;
    // One encoder run for the best stream within the room instead of rising
    // scales.
    bool exactBudget = true;
    // With exactBudget: a picture whose coarsest plain stream is too long for
    // the room is softened by the encoder until it fits (down to the floor of
    // a stream with no detail at all). Off: such a picture is too large.
    bool softenToFit = true;
    int minimum = kMinimumScaleRange.initial;
    int maximum = kMaximumTrialsRange.initial;

    // Every extension off: the picture as it is and rising scales, as the
    // program has always fitted.
    static constexpr FittingChoices risingScalesOnly()
    {
        FittingChoices choices;
        choices.matchStock = false;
        choices.exactBudget = false;
        choices.softenToFit = false;
        return choices;
    }

    friend bool operator==(const FittingChoices&, const FittingChoices&) = default;
};

}  // namespace lumvo::engine
