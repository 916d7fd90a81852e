// The seam between fitting a logo and the encoder that makes its trials:
// "encode this picture at quantiser scale s", with keys of our own when the
// fitting asks for more (an exact byte budget, the stock logo's header). The
// default trial encoder runs Lumvo.dll of the program directory through the
// tool contract; other encoders (in process, in tests) stand in without the
// fitting knowing.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include "engine/encoderparameters.h"
#include "engine/failure.h"
#include "engine/workspace.h"

#include <optional>

namespace lumvo::engine {

// What the encoder gave up to fit a picture into its budget, as it says on
// its standard output ("softened: strength S, luma PSNR P dB, SSIM Q,
// unsoftened U bytes, floor F bytes").
struct SoftenedFit {
    double strength = 0;             // 0..1: from the coarsest plain stream (0) towards the floor (1), in bytes
    double lumaPsnr = 0;             // dB, the decoded luma against the picture's
    double ssim = 0;                 // the same pair's SSIM
    qsizetype unsoftenedLength = 0;  // the coarsest plain stream's length
    qsizetype floorLength = 0;       // the shortest stream's length (every AC coefficient dropped)

    friend bool operator==(const SoftenedFit&, const SoftenedFit&) = default;
};

// One trial's stream, or the reason why there is none.
struct TrialStream {
    QByteArray stream;  // empty when the trial failed
    Failure failure;    // why: the encoder's failure, a stream that could not be read
    // Set when an exact-budget run found no stream within its budget: the
    // length of the shortest stream it reached (with softening, the floor);
    // 0 when not told.
    qsizetype smallestLength = 0;
    // Set when the encoder softened the picture to fit the budget.
    std::optional<SoftenedFit> softened{};
    bool ok() const { return !stream.isEmpty() && !failure.failed(); }
    // The workspace's stop signal ended the trial: no further trial is wanted.
    bool stopped() const { return failure.kind == FailureKind::Stopped; }
};

// What one trial asks of the encoder.
struct TrialRequest {
    int scale = 0;  // IQSCALE; with a byte budget only the starting guess
    // The converted picture's size when it is not the picture file's own (a
    // picture matched to the stock frame); empty: the picture file's size.
    QSize pictureSize;
    EncoderExtras extras;  // keys of our own; empty: the specified file alone
};

class TrialEncoder {
public:
    virtual ~TrialEncoder() = default;
    // Encodes the picture this encoder was made for at the I-frame scale.
    virtual TrialStream encode(int scale) = 0;
    // Encodes with keys of our own. An encoder that knows none of them encodes
    // at the scale alone, as a foreign encoder that ignores them does.
    virtual TrialStream encodeTrial(const TrialRequest& request) { return encode(request.scale); }
};

// Encodes D/Lumvo.PPM (the picture already converted) with Lumvo.dll: before
// each trial D/Mpgcfg.ini is written for the picture and the request and
// D/Lumvo.mpg is removed, so a stream left by an earlier trial or picture is
// never taken for this one; afterwards D/Lumvo.mpg is read whole.
class ContractTrialEncoder : public TrialEncoder {
public:
    ContractTrialEncoder(Workspace workspace, const QString& picturePath);
    TrialStream encode(int scale) override;
    TrialStream encodeTrial(const TrialRequest& request) override;

private:
    Workspace workspace_;
    QString picturePath_;
};

// The smallest length an encoder's one-line refusal of a byte budget names
// ("... smallest N bytes ..."); 0 when the text names none.
qsizetype smallestLengthNamed(const QString& message);

// The figures of the encoder's "softened: ..." line in its standard output;
// nothing when it has none.
std::optional<SoftenedFit> softenedFitReported(const QString& output);

}  // namespace lumvo::engine
