// Logo streams of a chosen length that a real MPEG-1 decoder decodes, for
// stand-in encoders: a 16 x 16 grey still (made once by the ffmpeg program)
// with user data after its sequence header. User data may hold any bytes
// without a start code, so a filler of any length without zero bytes
// carries which picture a stream was made of.
#pragma once

#include <QByteArray>

// The still: sequence header (12 bytes), group of pictures, one I-picture,
// one slice, sequence end code.
inline const QByteArray kTinyStill =
    QByteArray::fromHex("000001b301001013ffffe018000001b80008004000000100000ffff800000101435a529110000001b7");
inline constexpr qsizetype kTinyStillHeaderBytes = 12;
inline const QByteArray kUserDataStartCode = QByteArray::fromHex("000001b2");

// The shortest decodable stream: the still with empty user data.
inline constexpr qsizetype kShortestDecodableStream = 41 + 4;

// The still with user data `filler` (zero bytes become 'z', so no start
// code forms in it); kShortestDecodableStream + filler.size() bytes.
inline QByteArray decodableStreamWith(QByteArray filler)
{
    filler.replace('\0', 'z');
    return kTinyStill.left(kTinyStillHeaderBytes) + kUserDataStartCode + filler + kTinyStill.mid(kTinyStillHeaderBytes);
}

// A decodable stream of exactly `length` bytes (at least kShortestDecodableStream).
inline QByteArray decodableStream(qsizetype length, char filler = '\x55')
{
    return decodableStreamWith(QByteArray(length - kShortestDecodableStream, filler));
}

// printf(1) text of bytes: every byte as a three-digit octal escape.
inline QByteArray printfEscaped(const QByteArray& bytes)
{
    QByteArray escaped;
    for (const char byte : bytes)
        escaped += '\\' + QByteArray::number(int(static_cast<unsigned char>(byte)), 8).rightJustified(3, '0');
    return escaped;
}
