// The seam between fitting a logo and the encoder that makes its trials:
// "encode this picture at quantiser scale s". The default trial encoder runs
// Lumvo.dll of the program directory through the tool contract; other
// encoders (in process, in tests) stand in without the fitting knowing.
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/failure.h"

// One trial's stream, or the reason why there is none.
struct TrialStream {
    QByteArray stream;  // empty when the trial failed
    Failure failure;    // why: the encoder's failure, a stream that could not be read
    bool ok() const { return !stream.isEmpty() && !failure.failed(); }
};

class TrialEncoder {
public:
    virtual ~TrialEncoder() = default;
    // Encodes the picture this encoder was made for at the I-frame scale.
    virtual TrialStream encode(int scale) = 0;
};

// Encodes D/Lumvo.PPM (the picture already converted) with Lumvo.dll: before
// each trial D/Mpgcfg.ini is written for the picture and the scale and
// D/Lumvo.mpg is removed, so a stream left by an earlier trial or picture is
// never taken for this one; afterwards D/Lumvo.mpg is read whole.
class ContractTrialEncoder : public TrialEncoder {
public:
    ContractTrialEncoder(const QString& programDirectory, const QString& picturePath);
    TrialStream encode(int scale) override;

private:
    QString programDirectory_;
    QString picturePath_;
};
