// Reads an MPEG-1 video stream's headers by walking its start codes. Only
// header fields are read; slice data is skipped from one start code prefix
// to the next, which the syntax guarantees cannot appear inside it.
#include "engine/streamfacts.h"

#include "engine/bitreader.h"
#include "engine/logosearch.h"

#include "codec/startcodes.h"

namespace lumvo::engine {

namespace {

namespace codec = lumvo::codec;

// Header lengths in bits after the start code, before any optional part.
constexpr int kSequenceHeaderBits = 12 + 12 + 4 + 4 + 18 + 1 + 10 + 1 + 1;
// Each matrix is 64 weights of 8 bits, present only when its load flag before it is set.
constexpr int kQuantiserMatrixBits = 64 * 8;
// time_code, closed_gop and broken_link; these bits are only checked for presence, never parsed.
constexpr int kGroupOfPicturesHeaderBits = 25 + 1 + 1;
// temporal_reference, picture_coding_type and vbv_delay; the motion vector codes follow only for
// P- and B-pictures.
constexpr int kPictureHeaderBits = 10 + 3 + 16;
constexpr int kMotionVectorCodeBits = 1 + 3;  // full_pel_*_vector, *_f_code

// pel_aspect_ratio codes 1..14: height over width of a pixel.
constexpr double kPelHeightOverWidth[] = {
    1.0000,  // 1: square
    0.6735,  // 2
    0.7031,  // 3: 16:9 on a 625-line TV
    0.7615,  // 4
    0.8055,  // 5
    0.8437,  // 6: 16:9 on a 525-line TV
    0.8935,  // 7
    0.9157,  // 8: 4:3 on a 625-line TV
    0.9815,  // 9
    1.0255,  // 10
    1.0695,  // 11
    1.0950,  // 12: 4:3 on a 525-line TV
    1.1575,  // 13
    1.2015,  // 14
};

// picture_rate codes 1..8 in pictures per second.
constexpr double kPicturesPerSecond[] = {24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60};

// The offset of the next start code whose value byte is present, at or after
// `from`; -1 when there is none.
qsizetype nextStartCode(QByteArrayView stream, qsizetype from)
{
    // The returned offset is that of the 00 00 01 prefix, so callers find the value byte at +3 and
    // the header's fields at +4.
    const std::size_t code = codec::findStartCode(
        {reinterpret_cast<const std::uint8_t*>(stream.data()), std::size_t(stream.size())}, std::size_t(from));
    // Mapping kNoStartCode to -1 lets callers test `code >= 0` in loops.
    return code == codec::kNoStartCode ? -1 : qsizetype(code);
}

// Only status and reason are set; the facts stay default-made, so a refusal never carries
// half-read facts.
StreamFactsOutcome refused(StreamFactsStatus status, const QString& reason)
{
    StreamFactsOutcome outcome;
    outcome.status = status;
    outcome.reason = reason;
    return outcome;
}

// `offset` is where the header's start code begins, not where the bytes ran out.
StreamFactsOutcome truncated(const char* header, qsizetype offset)
{
    return refused(StreamFactsStatus::TruncatedHeader,
                   QStringLiteral("the stream ends inside the %1 at byte %2").arg(QLatin1String(header)).arg(offset));
}

// The value is shown in decimal.
StreamFactsOutcome forbidden(const char* header, const char* field, std::uint32_t value)
{
    return refused(StreamFactsStatus::ForbiddenValue,
                   QStringLiteral("the %1's %2 holds the forbidden or reserved value %3")
                       .arg(QLatin1String(header), QLatin1String(field))
                       .arg(value));
}

// All 64 weights are read even after a zero, so the reader always ends past the matrix; the caller
// has already checked that 512 bits remain.
bool readQuantiserMatrix(BitReader& bits, QuantiserMatrix& matrix)
{
    bool allNonZero = true;
    for (std::uint8_t& weight : matrix) {
        weight = static_cast<std::uint8_t>(bits.read(8));
        allNonZero = allNonZero && weight != 0;
    }
    return allNonZero;
}

// Reads the sequence header's fields behind its start code; `consumed` is
// set to the bytes they take.
StreamFactsOutcome readSequenceHeader(QByteArrayView fields, qsizetype offset, SequenceHeaderFacts& header,
                                      qsizetype& consumed)
{
    constexpr const char* kName = "sequence header";
    BitReader bits(fields);
    // Checked once up front, so the fixed fields below read without further bounds checks.
    if (!bits.has(kSequenceHeaderBits))
        return truncated(kName, offset);
    header.horizontalSize = static_cast<int>(bits.read(12));  // horizontal_size
    header.verticalSize = static_cast<int>(bits.read(12));    // vertical_size
    header.pelAspectRatio = static_cast<int>(bits.read(4));   // pel_aspect_ratio
    header.pictureRate = static_cast<int>(bits.read(4));      // picture_rate
    header.bitRate = static_cast<int>(bits.read(18));         // bit_rate
    const bool marker = bits.readFlag();                      // marker_bit
    header.vbvBufferSize = static_cast<int>(bits.read(10));   // vbv_buffer_size
    header.constrainedParametersFlag = bits.readFlag();       // constrained_parameter_flag

    // Validation runs only after every fixed field is read, so the first fault in this order is
    // the one reported.
    if (header.horizontalSize == 0)
        return forbidden(kName, "horizontal_size", 0);
    if (header.verticalSize == 0)
        return forbidden(kName, "vertical_size", 0);
    if (header.pelAspectRatio == 0 || header.pelAspectRatio == 15)
        return forbidden(kName, "pel_aspect_ratio", static_cast<std::uint32_t>(header.pelAspectRatio));
    // Codes 9 to 15 are refused too, so picturesPerSecond never gets an out-of-range code from a
    // read header.
    if (header.pictureRate == 0 || header.pictureRate > 8)
        return forbidden(kName, "picture_rate", static_cast<std::uint32_t>(header.pictureRate));
    if (header.bitRate == 0)
        return forbidden(kName, "bit_rate", 0);
    if (!marker)
        return forbidden(kName, "marker_bit", 0);

    // Both flags and matrices are read in stream order: the non-intra flag comes after the intra
    // matrix, if one is loaded.
    for (std::optional<QuantiserMatrix>* matrix : {&header.intraQuantiserMatrix, &header.nonIntraQuantiserMatrix}) {
        if (!bits.has(1))
            return truncated(kName, offset);
        if (!bits.readFlag())  // load_intra_quantizer_matrix, load_non_intra_quantizer_matrix
            continue;
        if (!bits.has(kQuantiserMatrixBits))
            return truncated(kName, offset);
        // The matrix is set before its weights are checked; on a zero weight the caller drops
        // these facts along with the refusal.
        matrix->emplace();
        if (!readQuantiserMatrix(bits, **matrix))  // intra_quantizer_matrix, non_intra_quantizer_matrix
            return forbidden(
                kName, matrix == &header.intraQuantiserMatrix ? "intra_quantizer_matrix" : "non_intra_quantizer_matrix",
                0);
    }
    // The caller resumes its start code search after these bytes, so the header's own fields are
    // not scanned.
    consumed = bits.bytesConsumed();
    return {StreamFactsStatus::Read, {}, {}};
}

StreamFactsOutcome readPictureHeader(QByteArrayView fields, qsizetype offset, PictureFacts& picture,
                                     qsizetype& consumed)
{
    constexpr const char* kName = "picture header";
    BitReader bits(fields);
    if (!bits.has(kPictureHeaderBits))
        return truncated(kName, offset);
    picture.temporalReference = static_cast<int>(bits.read(10));  // temporal_reference
    const std::uint32_t codingType = bits.read(3);                // picture_coding_type
    picture.vbvDelay = static_cast<int>(bits.read(16));           // vbv_delay
    if (codingType == 0 || codingType > 4)
        return forbidden(kName, "picture_coding_type", codingType);
    picture.codingType = static_cast<PictureCodingType>(codingType);
    // P-pictures carry the forward vector code, B-pictures also the backward one.
    const int vectorCodes = picture.codingType == PictureCodingType::Predictive      ? 1
                            : picture.codingType == PictureCodingType::Bidirectional ? 2
                                                                                     : 0;
    // An I-picture needs no further bits, a P-picture 4 and a B-picture 8.
    if (!bits.has(vectorCodes * kMotionVectorCodeBits))
        return truncated(kName, offset);
    for (int code = 0; code < vectorCodes; ++code) {
        // The full_pel flag is read only to move past it.
        bits.readFlag();                           // full_pel_forward_vector / full_pel_backward_vector
        const std::uint32_t fCode = bits.read(3);  // forward_f_code / backward_f_code
        if (fCode == 0)
            return forbidden(kName, code == 0 ? "forward_f_code" : "backward_f_code", 0);
    }
    consumed = bits.bytesConsumed();
    return {StreamFactsStatus::Read, {}, {}};
}

}  // namespace

double pelHeightOverWidth(int pelAspectRatioCode)
{
    // Code 8 gives index 7, 0.9157; an unknown code gives 0.0, which StockFrame::valid refuses.
    return pelAspectRatioCode >= 1 && pelAspectRatioCode <= 14 ? kPelHeightOverWidth[pelAspectRatioCode - 1] : 0.0;
}

double picturesPerSecond(int pictureRateCode)
{
    // Code 3 gives 25; an unknown code gives 0.0.
    return pictureRateCode >= 1 && pictureRateCode <= 8 ? kPicturesPerSecond[pictureRateCode - 1] : 0.0;
}

double SequenceHeaderFacts::displayAspectRatio() const
{
    const double pel = pelHeightOverWidth(pelAspectRatio);
    // Width over height divided by the pixel shape: 352 x 288 with code 8 gives 1.2222 / 0.9157,
    // about 1.335. It is 0.0 for a zero height or an unknown code.
    return verticalSize > 0 && pel > 0 ? double(horizontalSize) / verticalSize / pel : 0.0;
}

int StreamFacts::sliceCount() const
{
    // Every picture's slices are counted, not just the first picture's.
    int count = 0;
    for (const PictureFacts& picture : pictures)
        count += static_cast<int>(picture.sliceVerticalPositions.size());
    return count;
}

int StreamFacts::slicesPerMacroblockRow() const
{
    // Only the first picture's slices decide the structure.
    if (pictures.isEmpty())
        return 0;
    const int rows = sequence.macroblockRows();
    QList<int> slicesInRow(rows, 0);
    // A slice's start code value is its macroblock row plus one: with 18 rows and values 1, 1, 2,
    // 2, … 18, 18, each row counts 2 and 2 is returned.
    for (int position : pictures.first().sliceVerticalPositions) {
        // A position outside the rows gives 0.
        if (position < 1 || position > rows)
            return 0;
        ++slicesInRow[position - 1];
    }
    // A row with no slice, or with one more slice than the others, makes the counts unequal, and
    // the result is 0. A first picture with no slices gives 0 too.
    const int first = slicesInRow.value(0);
    for (int count : slicesInRow)
        if (count != first)
            return 0;
    return first;
}

StreamFactsOutcome readStreamFacts(QByteArrayView stream)
{
    if (stream.isEmpty())
        return refused(StreamFactsStatus::Empty, QStringLiteral("the stream is empty"));

    // Zero bytes may stuff the stream before its first start code; anything
    // else there means these bytes are not a video stream of their own.
    const qsizetype first = nextStartCode(stream, 0);
    bool stuffedWithZeros = first >= 0;
    for (qsizetype offset = 0; stuffedWithZeros && offset < first; ++offset)
        stuffedWithZeros = stream[offset] == '\0';
    // When no start code exists, first is -1 and the short-circuit keeps stream[first + 3] from
    // being read.
    if (!stuffedWithZeros || static_cast<std::uint8_t>(stream[first + 3]) != codec::kSequenceHeaderCode)
        return refused(StreamFactsStatus::NoSequenceHeader,
                       QStringLiteral("the stream does not begin with a sequence header code (00 00 01 B3)"));

    StreamFactsOutcome outcome{StreamFactsStatus::Read, {}, {}};
    StreamFacts& facts = outcome.facts;
    facts.length = stream.size();
    // The end code must be the very last bytes; decodeFirstPicture uses this to tell a cut stream
    // from a damaged one.
    facts.endsWithSequenceEndCode = stream.endsWith(kSequenceEndCode);

    qsizetype consumed = 0;
    // The fields start 4 bytes past the start code; errors name the start code's offset.
    const StreamFactsOutcome header = readSequenceHeader(stream.sliced(first + 4), first, facts.sequence, consumed);
    // The refusal is returned on its own, so the partly filled facts.sequence is dropped with
    // outcome.
    if (!header.read())
        return header;

    // Each pass sets consumed and searches again from fieldsOffset + consumed. For a slice
    // consumed stays 0, so its coded data is skipped up to the next prefix.
    for (qsizetype code = nextStartCode(stream, first + 4 + consumed); code >= 0;) {
        // nextStartCode only returns codes whose value byte is present, so code + 3 is in range.
        const auto value = static_cast<std::uint8_t>(stream[code + 3]);
        const qsizetype fieldsOffset = code + 4;
        consumed = 0;
        if (value == codec::kPictureStartCode) {
            PictureFacts picture;
            const StreamFactsOutcome read = readPictureHeader(stream.sliced(fieldsOffset), code, picture, consumed);
            if (!read.read())
                return read;
            // A picture is kept only once its whole header has read.
            facts.pictures.append(picture);
        } else if (value >= codec::kFirstSliceStartCode && value <= codec::kLastSliceStartCode) {
            // A slice before any picture header belongs to no picture; decoders skip it too.
            if (!facts.pictures.isEmpty())
                facts.pictures.last().sliceVerticalPositions.append(value);
        } else if (value == codec::kUserDataStartCode) {
            // User data runs to the next start code or the stream's end; consumed moves the search
            // there.
            const qsizetype next = nextStartCode(stream, fieldsOffset);
            const qsizetype end = next >= 0 ? next : stream.size();
            facts.userData.append(stream.sliced(fieldsOffset, end - fieldsOffset).toByteArray());
            consumed = end - fieldsOffset;
        } else if (value == codec::kGroupStartCode) {
            // The stream's remaining length is compared in bits; the header is only counted.
            if (stream.size() * 8 - fieldsOffset * 8 < kGroupOfPicturesHeaderBits)
                return truncated("group of pictures header", code);
            ++facts.groupOfPicturesHeaders;
        } else if (value == codec::kExtensionStartCode) {
            // An extension anywhere, even after pictures have read, refuses the whole stream.
            return refused(StreamFactsStatus::NotMpeg1,
                           QStringLiteral("an extension start code at byte %1 makes this an MPEG-2 stream").arg(code));
        }
        // Any other code, such as a sequence end code or a repeated sequence header, is passed
        // over with nothing read, so only the first sequence header's facts are kept.
        code = nextStartCode(stream, fieldsOffset + consumed);
    }
    // A stream with no pictures still counts as Read; decodeFirstPicture checks for pictures
    // itself.
    return outcome;
}

}  // namespace lumvo::engine
