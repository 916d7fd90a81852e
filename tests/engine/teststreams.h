// Streams for the decoding tests: one-picture (or short) MPEG-1 streams of
// ffmpeg's test pattern made by the ffmpeg program with chosen options, and
// streams of a picture drawn in code made by our encoder.
#pragma once

#include "codec/sequenceencoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The stream ffmpeg writes for `frames` pictures of its test pattern at
// `size` ("352x240"), with `options` added to the output's options. ffmpeg
// runs on one thread so that its slices do not depend on the machine's
// cores. Empty when ffmpeg fails.
QByteArray ffmpegTestStream(const QString& size, const QStringList& options = {}, int frames = 1);

// A picture with smooth gradients, a hard-edged disc and a colour bar: the
// content a boot logo has, in RGB888.
QImage drawnTestPicture(int width, int height);

// Our encoder's stream of `picture`; empty when the encoder refuses.
QByteArray encoderStream(const QImage& picture, const lumvo::codec::EncoderSettings& settings);

// The stream with one byte replaced.
QByteArray withByte(QByteArray stream, qsizetype offset, char value);
