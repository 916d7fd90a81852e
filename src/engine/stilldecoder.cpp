// The still decoder on FFmpeg's libavcodec and libswscale. The stream goes
// through libavcodec's MPEG-1 video parser, which cuts it into one packet per
// picture, and the decoder is drained with an empty packet at the end, since
// it holds a picture back until it sees the next one or the end.
#include "engine/stilldecoder.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

namespace lumvo::engine {

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ParserClose {
    void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

// Library code never prints: FFmpeg's messages about damaged streams would
// otherwise go to stderr. The level is process-wide, so it is set once.
void silenceFfmpeg()
{
    static std::once_flag silenced;
    std::call_once(silenced, [] { av_log_set_level(AV_LOG_QUIET); });
}

QString ffmpegErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

DecodedStill failed(StillDecodingStatus status, const QString& reason, const StreamFacts& facts = {})
{
    DecodedStill still;
    still.status = status;
    still.facts = facts;
    still.reason = reason;
    return still;
}

QImage rgbPictureOf(const AVFrame& frame)
{
    std::unique_ptr<SwsContext, ScalerFree> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                       AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    // libswscale's fast Y'CbCr-to-RGB converters write whole groups of 8
    // pixels and leave a row's last pixels unconverted when the destination
    // row has no room for the rest of a group, so the rows get room for whole
    // macroblocks and the picture is cut to its size afterwards.
    const int roomyWidth = (frame.width + 15) / 16 * 16;
    QImage roomy(roomyWidth, frame.height, QImage::Format_RGB888);
    if (roomy.isNull())
        return {};
    std::uint8_t* const rows[4] = {roomy.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(roomy.bytesPerLine()), 0, 0, 0};
    const int converted = sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, rows, strides);
    if (converted != frame.height)
        return {};
    return roomyWidth == frame.width ? roomy : roomy.copy(0, 0, frame.width, frame.height);
}

QByteArray packedPlane(const AVFrame& frame, int plane, int width, int height)
{
    QByteArray packed(qsizetype(width) * height, Qt::Uninitialized);
    for (int row = 0; row < height; ++row)
        std::copy_n(frame.data[plane] + qsizetype(row) * frame.linesize[plane], width,
                    packed.data() + qsizetype(row) * width);
    return packed;
}

DecodedPlanes planesOf(const AVFrame& frame)
{
    DecodedPlanes planes;
    // MPEG-1 pictures are always 4:2:0; anything else is not taken as planes.
    if (frame.format != AV_PIX_FMT_YUV420P)
        return planes;
    const int chromaWidth = (frame.width + 1) / 2;
    const int chromaHeight = (frame.height + 1) / 2;
    planes.width = frame.width;
    planes.height = frame.height;
    planes.luma = packedPlane(frame, 0, frame.width, frame.height);
    planes.blueDifference = packedPlane(frame, 1, chromaWidth, chromaHeight);
    planes.redDifference = packedPlane(frame, 2, chromaWidth, chromaHeight);
    return planes;
}

// The decoder with its parser, fed one stream and asked for its first picture.
class FirstPictureDecoder {
public:
    // Empty when it is ready; otherwise why it could not be set up.
    QString setUp()
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG1VIDEO);
        if (!codec)
            return QStringLiteral("this build of libavcodec has no MPEG-1 video decoder");
        context_.reset(avcodec_alloc_context3(codec));
        parser_.reset(av_parser_init(AV_CODEC_ID_MPEG1VIDEO));
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!context_ || !parser_ || !packet_ || !frame_)
            return QStringLiteral("out of memory while setting up the decoder");
        // One picture is small; a single thread keeps decoding free of thread start-up and deterministic.
        context_->thread_count = 1;
        const int opened = avcodec_open2(context_.get(), codec, nullptr);
        return opened < 0 ? ffmpegErrorText(opened) : QString();
    }

    // Decodes until the first picture comes out. Returns 0 when it did (then
    // frame() holds it) or the stream ended without one (frame() is empty),
    // or the first error libavcodec reported.
    int decode(QByteArrayView stream)
    {
        // The parser and the decoder read a little past the end of their input.
        QByteArray padded(stream.size() + AV_INPUT_BUFFER_PADDING_SIZE, '\0');
        std::copy(stream.begin(), stream.end(), padded.begin());
        const auto* next = reinterpret_cast<const std::uint8_t*>(padded.constData());
        qsizetype left = stream.size();
        // Once the input is used up, one more call with no input hands out the
        // parser's last picture.
        bool parserFlushed = false;
        while (!parserFlushed) {
            const int chunk = static_cast<int>(std::min<qsizetype>(left, 1 << 20));
            parserFlushed = chunk == 0;
            std::uint8_t* packetData = nullptr;
            int packetSize = 0;
            const int used = av_parser_parse2(parser_.get(), context_.get(), &packetData, &packetSize,
                                              chunk > 0 ? next : nullptr, chunk, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                return used;
            if (used == 0 && packetSize == 0 && chunk > 0)
                return AVERROR_INVALIDDATA;  // no progress: never loop on it
            next += used;
            left -= used;
            if (packetSize > 0) {
                packet_->data = packetData;
                packet_->size = packetSize;
                const int sent = sendAndReceive(packet_.get());
                if (sent < 0 || hasPicture())
                    return sent;
            }
        }
        return sendAndReceive(nullptr);  // drain the picture held back
    }

    bool hasPicture() const { return frame_->width > 0 && frame_->data[0] != nullptr; }
    const AVFrame& frame() const { return *frame_; }

private:
    int sendAndReceive(const AVPacket* packet)
    {
        const int sent = avcodec_send_packet(context_.get(), packet);
        if (sent < 0)
            return sent;
        const int received = avcodec_receive_frame(context_.get(), frame_.get());
        return received == AVERROR(EAGAIN) || received == AVERROR_EOF ? 0 : received;
    }

    std::unique_ptr<AVCodecContext, CodecContextFree> context_;
    std::unique_ptr<AVCodecParserContext, ParserClose> parser_;
    std::unique_ptr<AVPacket, PacketFree> packet_;
    std::unique_ptr<AVFrame, FrameFree> frame_;
};

}  // namespace

DecodedStill decodeFirstPicture(QByteArrayView stream)
{
    StreamFactsOutcome read = readStreamFacts(stream);
    if (read.status == StreamFactsStatus::TruncatedHeader)
        return failed(StillDecodingStatus::Truncated, QStringLiteral("The stream is truncated: %1.").arg(read.reason));
    if (!read.read())
        return failed(StillDecodingStatus::NotMpeg1Stream,
                      QStringLiteral("This is not an MPEG-1 video stream: %1.").arg(read.reason));
    const StreamFacts& facts = read.facts;
    if (facts.pictures.isEmpty())
        return failed(StillDecodingStatus::NoPicture, QStringLiteral("The stream holds no picture."), facts);

    silenceFfmpeg();
    FirstPictureDecoder decoder;
    if (const QString setUpError = decoder.setUp(); !setUpError.isEmpty())
        return failed(StillDecodingStatus::DecoderError,
                      QStringLiteral("The decoder could not be set up: %1.").arg(setUpError), facts);
    if (const int error = decoder.decode(stream); error < 0)
        return failed(StillDecodingStatus::DecoderError,
                      QStringLiteral("The decoder reported an error: %1.").arg(ffmpegErrorText(error)), facts);
    if (!decoder.hasPicture())
        return failed(StillDecodingStatus::NoPicture,
                      QStringLiteral("The decoder found no picture it could decode in the stream."), facts);
    if (decoder.frame().decode_error_flags != 0) {
        if (!facts.endsWithSequenceEndCode)
            return failed(StillDecodingStatus::Truncated,
                          QStringLiteral("The stream is truncated: its first picture's data ends early."), facts);
        return failed(StillDecodingStatus::DecoderError,
                      QStringLiteral("The decoder reported an error: the first picture's data is damaged."), facts);
    }

    // A second sequence header further on can make the decoder hand out a
    // picture of another size than the one the stream's facts (and every
    // caption) name: that is no picture of this stream's size.
    const SequenceHeaderFacts& sequence = facts.sequence;
    if (decoder.frame().width != sequence.horizontalSize || decoder.frame().height != sequence.verticalSize)
        return failed(StillDecodingStatus::DecoderError,
                      QStringLiteral("The decoded picture is %1 x %2, the sequence header says %3 x %4.")
                          .arg(decoder.frame().width)
                          .arg(decoder.frame().height)
                          .arg(sequence.horizontalSize)
                          .arg(sequence.verticalSize),
                      facts);

    DecodedStill still;
    still.picture = rgbPictureOf(decoder.frame());
    still.planes = planesOf(decoder.frame());
    still.facts = facts;
    if (still.picture.isNull() || still.planes.isNull())
        return failed(StillDecodingStatus::DecoderError,
                      QStringLiteral("The decoded picture could not be converted to RGB."), facts);
    still.status = StillDecodingStatus::Decoded;
    return still;
}

}  // namespace lumvo::engine
