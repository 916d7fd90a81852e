// Fitting a picture into the room of the old logo: the picture in
// D/Lumvo.PPM is encoded again and again with a rising I-frame quantiser
// scale until the stream is no longer than the old one.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The largest quantiser scale an MPEG-1 stream can carry (a 5-bit field).
inline constexpr int kLargestQuantiserScale = 31;

struct LogoFitSettings {
    int minimum = 4;             // trial k (from 1) uses the scale minimum + k
    int maximum = 30;            // largest number of trials
    qsizetype targetLength = 0;  // length of the old logo stream
};

enum class LogoFitStatus {
    Fitted,          // stream is no longer than targetLength
    TooLarge,        // no trial within the allowed ones and scales gave a short enough stream
    EncodingFailed,  // a trial's encoder run failed, or it wrote no stream or an empty one
};

struct LogoFitOutcome {
    LogoFitStatus status = LogoFitStatus::TooLarge;
    QByteArray stream;  // the fitted stream (Fitted only)
    int trials = 0;     // encoder runs made
    int lastScale = 0;  // scale of the last trial; 0 when none was made
};

// Runs the trials for the picture at picturePath (already converted to
// D/Lumvo.PPM): before each, D/Mpgcfg.ini is written with the trial's scale
// and D/Lumvo.mpg is removed, so a stream left by an earlier trial or picture
// is never taken for this one. Trials end at the first fitting stream, after
// `maximum` trials, or before a scale above kLargestQuantiserScale would be
// used. pump runs once after every trial (it may be empty).
LogoFitOutcome fitLogoStream(const QString& programDirectory, const QString& picturePath,
                             const LogoFitSettings& settings, const std::function<void()>& pump);
