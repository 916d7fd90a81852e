// The structure of an MPEG-1 video stream read from its bytes, without
// decoding a picture: the sequence header's fields, which headers follow it,
// the pictures and their slices. Fitting a new logo copies these from the
// stock one, and the previews show them; a stream that is no MPEG-1 video
// stream gets the reason instead.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace lumvo::engine {

// A quantiser matrix as it is sent: 64 weights in zigzag scan order.
using QuantiserMatrix = std::array<std::uint8_t, 64>;

// The bit_rate value that marks a variable bit rate.
inline constexpr int kVariableBitRate = 0x3FFFF;

struct SequenceHeaderFacts {
    int horizontalSize = 0;                  // horizontal_size in pixels, 1..4095
    int verticalSize = 0;                    // vertical_size in pixels, 1..4095
    int pelAspectRatio = 0;                  // pel_aspect_ratio code, 1..14
    int pictureRate = 0;                     // picture_rate code, 1..8
    int bitRate = 0;                         // bit_rate in units of 400 bit/s; kVariableBitRate = variable
    int vbvBufferSize = 0;                   // vbv_buffer_size in units of 16384 bits
    bool constrainedParametersFlag = false;  // constrained_parameter_flag
    // intra_quantizer_matrix and non_intra_quantizer_matrix when the header
    // loads them (zigzag order, as in the stream); empty means the default.
    std::optional<QuantiserMatrix> intraQuantiserMatrix;
    std::optional<QuantiserMatrix> nonIntraQuantiserMatrix;

    int macroblockColumns() const { return (horizontalSize + 15) / 16; }
    int macroblockRows() const { return (verticalSize + 15) / 16; }
    // The picture's width over its height as the TV shows it: the coded
    // shape divided by the pixel's height over its width.
    double displayAspectRatio() const;
};

// pel_aspect_ratio as a number: a pixel's height over its width (1 for
// square pixels, 1.0950 for 4:3 on a 525-line TV at 720 x 480); 0 for the
// forbidden and reserved codes.
double pelHeightOverWidth(int pelAspectRatioCode);
// picture_rate in pictures per second (code 4 is 29.97); 0 for the
// forbidden and reserved codes.
double picturesPerSecond(int pictureRateCode);

// picture_coding_type; values 0 and 5..7 are refused when reading.
enum class PictureCodingType {
    Intra = 1,          // I
    Predictive = 2,     // P
    Bidirectional = 3,  // B
    DcIntra = 4,        // D
};

struct PictureFacts {
    PictureCodingType codingType = PictureCodingType::Intra;
    int temporalReference = 0;  // temporal_reference, 0..1023
    int vbvDelay = 0;           // vbv_delay; 0xFFFF = not given
    // slice_vertical_position of each slice in stream order: the slice start
    // code's last byte, the macroblock row + 1 where the slice begins.
    QList<int> sliceVerticalPositions;
};

struct StreamFacts {
    SequenceHeaderFacts sequence;    // the first sequence header
    qsizetype length = 0;            // the stream's length in bytes
    int groupOfPicturesHeaders = 0;  // group_start_code count
    // The bytes of every user_data in stream order: from behind the start
    // code up to the next start code prefix (zero stuffing before it included).
    QList<QByteArray> userData;
    QList<PictureFacts> pictures;          // in stream order
    bool endsWithSequenceEndCode = false;  // the last four bytes are 00 00 01 B7

    bool hasGroupOfPicturesHeader() const { return groupOfPicturesHeaders > 0; }
    // Slices of all pictures together.
    int sliceCount() const;
    // The number of slices that start in each macroblock row of the first
    // picture when every row has the same number, at least one; 0 when the
    // slices do not follow the rows (one slice over several rows, rows with
    // different counts, a slice below the picture) or there is no picture.
    int slicesPerMacroblockRow() const;
};

enum class StreamFactsStatus {
    Read,              // facts are set
    Empty,             // no bytes at all
    NoSequenceHeader,  // the bytes do not begin with a sequence header code (zero stuffing aside)
    TruncatedHeader,   // a header ends before its last field
    ForbiddenValue,    // a header field holds a forbidden or reserved value, or a marker bit is 0
    NotMpeg1,          // an extension start code: an MPEG-2 stream
};

struct StreamFactsOutcome {
    StreamFactsStatus status = StreamFactsStatus::Empty;
    StreamFacts facts;  // set for Read only
    QString reason;     // why the bytes were refused, naming the header and field; empty for Read
    bool read() const { return status == StreamFactsStatus::Read; }
};

// Reads the structure of the MPEG-1 video stream in `stream`. Slice data is
// not decoded, so a stream cut inside a slice still reads (without the end
// code); a cut inside a header does not.
StreamFactsOutcome readStreamFacts(QByteArrayView stream);

}  // namespace lumvo::engine
