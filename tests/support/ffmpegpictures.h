// ffmpeg as an outside judge of MPEG-1 streams in the widget test suites:
// a logo stream that no code of ours wrote, the first picture of a stream as
// ffmpeg decodes it, and the PSNR of two pictures.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A one-picture MPEG-1 stream of ffmpeg's test pattern at the given size and
// quantiser scale, made in `folder`. ffmpeg ends a single picture without the
// sequence end code; it is appended, as firmware stores the logo. Empty when
// ffmpeg fails.
QByteArray ffmpegLogoStream(const QString& folder, const QString& size, int scale);

// The first picture of an MPEG-1 stream as ffmpeg decodes it; null when it cannot.
QImage decodeFirstPictureWithFfmpeg(const QByteArray& stream);

// PSNR over the three colour channels of two pictures of one size, in dB
// (99 when they are equal).
double colourPsnr(const QImage& a, const QImage& b);
