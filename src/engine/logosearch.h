// Finding byte strings in a firmware image: the MPEG-1 start codes that
// bound the boot logo, and every occurrence of a whole logo stream. Images
// run to many megabytes, so the search skips ahead with memchr/Horspool
// instead of comparing at every byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The two MPEG-1 start codes that open and close a video sequence.
inline constexpr char kSequenceHeaderCodeBytes[] = {'\x00', '\x00', '\x01', '\xB3'};
inline constexpr char kSequenceEndCodeBytes[] = {'\x00', '\x00', '\x01', '\xB7'};
inline constexpr QByteArrayView kSequenceHeaderCode(kSequenceHeaderCodeBytes, 4);
inline constexpr QByteArrayView kSequenceEndCode(kSequenceEndCodeBytes, 4);

// Offset (0-based) of the first occurrence of needle in haystack at or after
// `from`, or -1 when there is none. An empty needle is never found.
qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0);

// Offsets of every occurrence of needle in haystack, from the start, in
// increasing order and without overlap: after a match the search goes on
// behind its last byte, which is what replacing every occurrence with a
// stream of the same length needs. An empty needle gives no offsets.
QList<qsizetype> findAllOccurrences(QByteArrayView haystack, QByteArrayView needle);

// Where the boot logo lies in an unpacked image.
struct LogoLocation {
    qsizetype headerOffset = -1;  // first sequence header code, -1 when absent
    qsizetype endOffset = -1;     // first sequence end code (searched from the image's start), -1 when absent
    // Both codes are present. An end code before the header code still counts:
    // the stream is then empty.
    bool found() const { return headerOffset >= 0 && endOffset >= 0; }
    // The stream runs from the header code through the last byte of the end code.
    qsizetype streamOffset() const { return headerOffset; }
    qsizetype streamLength() const { return endOffset > headerOffset ? endOffset - headerOffset + 4 : 0; }
};

LogoLocation locateLogo(QByteArrayView image);

// The logo stream's bytes of an image (empty when not found or when the end
// code comes first).
QByteArray logoStreamOf(QByteArrayView image, const LogoLocation& location);
