// The fitting policies with in-memory encoders: the exact budget takes one
// run of an encoder that knows the budget, refuses a picture that encoder
// cannot fit (keeping the smallest length it reached), and falls back to
// rising scales for encoders that ignore or refuse our keys; the rising scale
// carries the base request and drops our keys once they are refused.
#include "engine/fittingpolicy.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace lumvo::engine;

namespace {

// A stream of `length` bytes.
QByteArray streamOf(qsizetype length)
{
    return QByteArray(length, '\x42');
}

// Stream lengths fall by `step` per scale from `base`; how it treats our keys
// is chosen per case. Every request is recorded.
class LengthByScaleEncoder : public TrialEncoder {
public:
    enum class OwnKeys { Honoured, Ignored, Refused };

    LengthByScaleEncoder(OwnKeys keys, qsizetype base, qsizetype step)
        : keys_(keys)
        , base_(base)
        , step_(step)
    {}

    TrialStream encode(int scale) override { return encodeTrial(TrialRequest{scale, {}, {}}); }

    TrialStream encodeTrial(const TrialRequest& request) override
    {
        requests.push_back(request);
        const bool carriesKeys = !request.extras.empty();
        if (carriesKeys && keys_ == OwnKeys::Refused)
            return {{}, {FailureKind::ToolFailed, QStringLiteral("Lumvo.dll"), QStringLiteral("unknown keyword")}};
        const qsizetype lengthAt = base_ - step_ * request.scale;
        if (carriesKeys && keys_ == OwnKeys::Honoured && request.extras.targetBytes > 0) {
            // The best stream within the budget: the budget itself, unless even
            // the smallest allowed scale (its coarsest) cannot reach it.
            const qsizetype coarsest = base_ - step_ * kLargestQuantiserScale;
            if (coarsest > request.extras.targetBytes)
                return {{},
                        {FailureKind::ToolFailed, QStringLiteral("Lumvo.dll"),
                         QStringLiteral("does not fit: smallest %1 bytes").arg(coarsest)},
                        coarsest};
            return {streamOf(request.extras.targetBytes), {}};
        }
        return {streamOf(lengthAt), {}};
    }

    std::vector<TrialRequest> requests;

private:
    OwnKeys keys_;
    qsizetype base_;
    qsizetype step_;
};

// Only the specified contract: the base class's encodeTrial drops every key.
class ScaleOnlyEncoder : public TrialEncoder {
public:
    TrialStream encode(int scale) override
    {
        scales.push_back(scale);
        return {streamOf(1000 - 20 * scale), {}};
    }
    std::vector<int> scales;
};

using OwnKeys = LengthByScaleEncoder::OwnKeys;

const StreamHeaderCopy kStockHeader{3, 3, 1500, 20, true, 2, false};

TrialRequest stockBase()
{
    TrialRequest base;
    base.pictureSize = QSize(720, 576);
    base.extras.header = kStockHeader;
    return base;
}

std::vector<int> scalesOf(const std::vector<TrialRequest>& requests)
{
    std::vector<int> scales;
    for (const TrialRequest& request : requests)
        scales.push_back(request.scale);
    return scales;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> scales;
    for (int scale = first; scale <= last; ++scale)
        scales.push_back(scale);
    return scales;
}

struct ExactCase {
    const char* name;
    OwnKeys keys;
    qsizetype room;
    LogoFitStatus status;
    qsizetype streamLength;    // Fitted only
    qsizetype smallestLength;  // as the outcome tells it
    std::vector<int> scales;   // the scale of every run, in order
    std::vector<bool> budget;  // whether each run carried the byte budget
    friend void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }
};

class ExactBudget : public testing::TestWithParam<ExactCase> {};

// Encoder lengths: 1000 - 20 * scale, so scale 5 gives 900 and scale 31 gives 380.
TEST_P(ExactBudget, TakesTheBudgetedRunOrFallsBackToRisingScales)
{
    const ExactCase& c = GetParam();
    LengthByScaleEncoder encoder(c.keys, 1000, 20);
    const LogoFitOutcome outcome = ExactBudgetFit(4, stockBase()).fit(encoder, c.room);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.room, c.room);
    EXPECT_EQ(outcome.smallestLength, c.smallestLength);
    EXPECT_EQ(outcome.stream.size(), c.status == LogoFitStatus::Fitted ? c.streamLength : 0);
    EXPECT_EQ(scalesOf(encoder.requests), c.scales);
    EXPECT_EQ(outcome.trials, int(c.scales.size()));
    ASSERT_EQ(encoder.requests.size(), c.budget.size());
    for (std::size_t run = 0; run < c.budget.size(); ++run) {
        const TrialRequest& request = encoder.requests[run];
        EXPECT_EQ(request.extras.targetBytes > 0, c.budget[run]) << "run " << run;
        if (c.budget[run]) {
            EXPECT_EQ(request.extras.targetBytes, c.room);
            EXPECT_EQ(request.extras.minimumScale, 5) << "minimum + 1";
        }
        // The converted picture's size goes with every run, budget or not.
        EXPECT_EQ(request.pictureSize, QSize(720, 576)) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactBudget,
    testing::Values(
        ExactCase{"HonouredFillsTheRoomInOneRun", OwnKeys::Honoured, 777, LogoFitStatus::Fitted, 777, 777, {5}, {true}},
        ExactCase{"HonouredButTooLargeKeepsTheReportedSmallest",
                  OwnKeys::Honoured,
                  300,
                  LogoFitStatus::TooLarge,
                  0,
                  380,
                  {5},
                  {true}},
        // Ignored: the first run was scale 5 at 900 bytes; the scales go on from 6.
        ExactCase{"IgnoredFirstRunFits", OwnKeys::Ignored, 950, LogoFitStatus::Fitted, 900, 900, {5}, {true}},
        ExactCase{"IgnoredRisesUntilAStreamFits",
                  OwnKeys::Ignored,
                  800,
                  LogoFitStatus::Fitted,
                  800,
                  800,
                  {5, 6, 7, 8, 9, 10},
                  {true, false, false, false, false, false}},
        // Refused: scale 5 again without any key of ours.
        ExactCase{"RefusedStartsAgainWithThePlainFile",
                  OwnKeys::Refused,
                  860,
                  LogoFitStatus::Fitted,
                  860,
                  860,
                  {5, 5, 6, 7},
                  {true, false, false, false}}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

TEST(ExactBudget, TheMaximumNumberOfTrialsDoesNotLimitTheFallback)
{
    // Lengths from 900 (scale 5) to 380 (scale 31): only 31 fits a room of 380.
    LengthByScaleEncoder encoder(OwnKeys::Ignored, 1000, 20);
    const LogoFitOutcome outcome = ExactBudgetFit(4, stockBase()).fit(encoder, 380);
    EXPECT_EQ(outcome.status, LogoFitStatus::Fitted);
    EXPECT_EQ(scalesOf(encoder.requests), range(5, 31));
    EXPECT_EQ(outcome.lastScale, 31);
}

TEST(ExactBudget, AnEncoderThatNeverFitsEndsAtTheLargestScaleWithItsShortestStream)
{
    LengthByScaleEncoder encoder(OwnKeys::Ignored, 1000, 20);
    const LogoFitOutcome outcome = ExactBudgetFit(4, stockBase()).fit(encoder, 379);
    EXPECT_EQ(outcome.status, LogoFitStatus::TooLarge);
    EXPECT_EQ(outcome.smallestLength, 380);
    EXPECT_EQ(outcome.room, 379);
    EXPECT_EQ(scalesOf(encoder.requests), range(5, 31));
}

TEST(ExactBudget, AnEncoderOfTheSpecifiedContractAloneStillGivesAFittingStream)
{
    ScaleOnlyEncoder encoder;
    const LogoFitOutcome outcome = ExactBudgetFit(4, stockBase()).fit(encoder, 800);
    ASSERT_EQ(outcome.status, LogoFitStatus::Fitted);
    EXPECT_EQ(outcome.stream.size(), 800);
    EXPECT_EQ(encoder.scales, range(5, 10));
}

TEST(ExactBudget, AnEncoderThatFailsWithoutOurKeysTooIsAnEncodingFailure)
{
    class Broken : public TrialEncoder {
    public:
        TrialStream encode(int) override
        {
            ++runs;
            return {{}, {FailureKind::ToolMissing, QStringLiteral("Lumvo.dll"), QStringLiteral("not found")}};
        }
        int runs = 0;
    } encoder;
    const LogoFitOutcome outcome = ExactBudgetFit(4, stockBase()).fit(encoder, 800);
    EXPECT_EQ(outcome.status, LogoFitStatus::EncodingFailed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::ToolMissing);
    EXPECT_EQ(encoder.runs, 2) << "the budgeted run, then one plain run";
    EXPECT_TRUE(outcome.stream.isEmpty());
}

TEST(ExactBudget, TheSmallestScaleStaysWithinWhatAStreamCanCarry)
{
    LengthByScaleEncoder encoder(OwnKeys::Honoured, 1000, 20);
    ExactBudgetFit(30, stockBase()).fit(encoder, 500);
    ASSERT_FALSE(encoder.requests.empty());
    EXPECT_EQ(encoder.requests[0].extras.minimumScale, kLargestQuantiserScale);
    EXPECT_EQ(encoder.requests[0].scale, kLargestQuantiserScale);
}

TEST(RisingScale, EveryTrialCarriesTheBaseRequestAndNoBudget)
{
    LengthByScaleEncoder encoder(OwnKeys::Honoured, 1000, 20);
    const LogoFitOutcome outcome = RisingScaleFit(4, 30, stockBase()).fit(encoder, 850);
    ASSERT_EQ(outcome.status, LogoFitStatus::Fitted);
    EXPECT_EQ(scalesOf(encoder.requests), range(5, 8));
    for (const TrialRequest& request : encoder.requests) {
        EXPECT_EQ(request.extras.header, kStockHeader);
        EXPECT_EQ(request.extras.targetBytes, 0);
        EXPECT_EQ(request.pictureSize, QSize(720, 576));
    }
    EXPECT_EQ(outcome.smallestLength, 840);
}

TEST(RisingScale, KeysRefusedOnceAreLeftOutFromThenOn)
{
    LengthByScaleEncoder encoder(OwnKeys::Refused, 1000, 20);
    const LogoFitOutcome outcome = RisingScaleFit(4, 30, stockBase()).fit(encoder, 870);
    ASSERT_EQ(outcome.status, LogoFitStatus::Fitted);
    EXPECT_EQ(outcome.stream.size(), 860);
    // Scale 5 refused with the keys, made again without; 6 and 7 plain.
    EXPECT_EQ(scalesOf(encoder.requests), (std::vector<int>{5, 5, 6, 7}));
    EXPECT_TRUE(encoder.requests[0].extras.header.has_value());
    for (std::size_t run = 1; run < encoder.requests.size(); ++run) {
        EXPECT_TRUE(encoder.requests[run].extras.empty()) << "run " << run;
        EXPECT_EQ(encoder.requests[run].pictureSize, QSize(720, 576)) << "run " << run;
    }
}

TEST(RisingScale, TooLargeTellsTheRoomAndTheShortestStream)
{
    ScaleOnlyEncoder encoder;
    const LogoFitOutcome outcome = RisingScaleFit(4, 3).fit(encoder, 100);
    EXPECT_EQ(outcome.status, LogoFitStatus::TooLarge);
    EXPECT_EQ(outcome.room, 100);
    EXPECT_EQ(outcome.smallestLength, 1000 - 20 * 7);
    EXPECT_EQ(encoder.scales, range(5, 7));
}

struct NamedCase {
    const char* message;
    qsizetype smallest;
};

TEST(SmallestLengthNamed, ReadsTheFigureOfABudgetRefusal)
{
    const NamedCase cases[] = {
        {"Lumvo.dll: picture does not fit 2048 bytes: smallest 2311 bytes", 2311},
        // With softening the floor comes first, the unsoftened length after it.
        {"Mpgcfg.ini:22: TARGET_BYTES 4000 cannot be met: smallest 5123 bytes with every AC coefficient dropped, "
         "12462 bytes unsoftened at quantiser scale 31",
         5123},
        {"smallest 1 bytes", 1},
        {"cannot read Lumvo.PPM", 0},
        {"smallest bytes", 0},
        {"", 0},
    };
    for (const NamedCase& c : cases)
        EXPECT_EQ(smallestLengthNamed(QString::fromLatin1(c.message)), c.smallest) << c.message;
}

}  // namespace
