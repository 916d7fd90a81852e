// libFuzzer target for encoding: the first bytes choose the settings (valid
// and invalid ones), a few bytes of user data follow, the rest is a PPM.
// Whenever the encoder accepts, the stream must have the shape of one
// I-picture sequence: the sequence header code first with the picture's
// size, the end code last, and between them exactly the group, picture and
// slice start codes the settings call for, none emulated by coded data;
// and libavcodec's MPEG-1 decoder, told to stop at any error, decodes every
// picture at the picture's size.
#include "codec/ppmreader.h"
#include "codec/sequenceencoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>

namespace {

using lumvo::codec::EncoderSettings;

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

constexpr std::size_t kSettingBytes = 7;

// How many times each start code value occurs, and the first and last.
struct StartCodes {
    std::map<int, int> counts;
    int first = -1;
    int last = -1;

    int count(int value) const
    {
        const auto found = counts.find(value);
        return found == counts.end() ? 0 : found->second;
    }
};

StartCodes startCodesOf(const std::vector<std::uint8_t>& stream)
{
    StartCodes codes;
    for (std::size_t index = 0; index + 3 < stream.size(); ++index)
        if (stream[index] == 0 && stream[index + 1] == 0 && stream[index + 2] == 1) {
            const int value = stream[index + 3];
            ++codes.counts[value];
            if (codes.first < 0)
                codes.first = value;
            codes.last = value;
        }
    return codes;
}

// The pictures libavcodec decodes from the stream, each checked for the
// size; -1 when the decoder reports an error.
int decodedPictures(const std::vector<std::uint8_t>& stream, int width, int height)
{
    av_log_set_level(AV_LOG_QUIET);  // its notes on odd aspect codes would drown the fuzzer's lines
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG1VIDEO);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    AVCodecParserContext* parser = av_parser_init(AV_CODEC_ID_MPEG1VIDEO);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int pictures = 0;
    bool failed = !codec || !context || !parser || !packet || !frame;
    if (!failed) {
        // Every error ends the decoding. Not AV_EF_BITSTREAM: with it the
        // decoder counts the sequence end code into the last slice and
        // refuses its own encoder's streams just as well ("end mismatch").
        context->err_recognition = AV_EF_EXPLODE | AV_EF_BUFFER | AV_EF_COMPLIANT;
        failed = avcodec_open2(context, codec, nullptr) < 0;
    }
    std::vector<std::uint8_t> input(stream);
    input.resize(stream.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    const auto receive = [&] {
        for (;;) {
            const int status = avcodec_receive_frame(context, frame);
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            if (status < 0 || frame->width != width || frame->height != height || frame->decode_error_flags != 0) {
                failed = true;
                return;
            }
            ++pictures;
        }
    };
    const std::uint8_t* at = input.data();
    std::size_t left = stream.size();
    while (!failed) {
        std::uint8_t* data = nullptr;
        int dataSize = 0;
        const int used = av_parser_parse2(parser, context, &data, &dataSize, at, static_cast<int>(left), AV_NOPTS_VALUE,
                                          AV_NOPTS_VALUE, 0);
        if (used < 0) {
            failed = true;
            break;
        }
        at += used;
        left -= static_cast<std::size_t>(used);
        if (dataSize > 0) {
            packet->data = data;
            packet->size = dataSize;
            failed = avcodec_send_packet(context, packet) < 0;
            receive();
        }
        if (left == 0 && dataSize == 0)
            break;
    }
    if (!failed && avcodec_send_packet(context, nullptr) >= 0)
        receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    av_parser_close(parser);
    avcodec_free_context(&context);
    return failed ? -1 : pictures;
}

bool settingsInRange(const EncoderSettings& settings)
{
    return settings.quantiserScale >= 1 && settings.quantiserScale <= 31 && settings.pelAspectRatio >= 1 &&
           settings.pelAspectRatio <= 14 && settings.pictureRate >= 1 && settings.pictureRate <= 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kSettingBytes)
        return 0;
    EncoderSettings settings;
    settings.quantiserScale = data[0] % 33;  // 0 and 32 are refused
    settings.slicesPerPicture = 1 + data[1] % 8;
    settings.picturesPerGroup = 1 + data[2] % 4;
    settings.pelAspectRatio = data[3] % 16;  // 0 and 15 are refused
    settings.pictureRate = data[4] % 10;     // 0 and 9 are refused
    const int pictureCount = 1 + data[5] % 3;
    const std::size_t userDataSize = std::min<std::size_t>(data[6] % 16, size - kSettingBytes);
    settings.userData.assign(data + kSettingBytes, data + kSettingBytes + userDataSize);

    const std::size_t ppmStart = kSettingBytes + userDataSize;
    lumvo::codec::PpmReadResult read = lumvo::codec::parsePpm(std::vector<std::uint8_t>(data + ppmStart, data + size));
    if (read.error)
        return 0;
    const std::vector<lumvo::codec::RgbPicture> pictures(static_cast<std::size_t>(pictureCount), read.picture);
    const lumvo::codec::EncodedSequence encoded = lumvo::codec::encodeSequence(settings, pictures);

    // Without a zero byte the user data cannot hold 23 zero bits in a row,
    // so settings in range must be accepted.
    const bool userDataPlain =
        std::find(settings.userData.begin(), settings.userData.end(), 0) == settings.userData.end();
    if (settingsInRange(settings) && userDataPlain)
        require(!encoded.error);
    if (!settingsInRange(settings))
        require(bool(encoded.error));
    if (encoded.error) {
        require(encoded.stream.empty());
        return 0;
    }

    const std::vector<std::uint8_t>& stream = encoded.stream;
    require(stream.size() >= 16);
    require(stream[0] == 0 && stream[1] == 0 && stream[2] == 1 && stream[3] == 0xB3);
    require(stream[stream.size() - 4] == 0 && stream[stream.size() - 3] == 0 && stream[stream.size() - 2] == 1 &&
            stream.back() == 0xB7);
    const int width = (stream[4] << 4) | (stream[5] >> 4);
    const int height = ((stream[5] & 0x0F) << 8) | stream[6];
    require(width == read.picture.width && height == read.picture.height);

    const StartCodes codes = startCodesOf(stream);
    require(codes.first == 0xB3 && codes.last == 0xB7);
    require(codes.count(0xB3) == 1 && codes.count(0xB7) == 1);
    require(codes.count(0x00) == pictureCount);
    const int groups = (pictureCount + settings.picturesPerGroup - 1) / settings.picturesPerGroup;
    require(codes.count(0xB8) == groups);
    require(codes.count(0xB2) == (settings.userData.empty() ? 0 : 1));
    const int columns = (width + 15) / 16;
    const int rows = (height + 15) / 16;
    const auto slicesPerPicture =
        static_cast<int>(lumvo::codec::planSliceStarts(columns, rows, settings.slicesPerPicture).size());
    int slices = 0;
    for (const auto& [value, count] : codes.counts) {
        require(value == 0x00 || value == 0xB2 || value == 0xB3 || value == 0xB7 || value == 0xB8 ||
                (value >= 0x01 && value <= 0xAF));
        if (value >= 0x01 && value <= 0xAF)
            slices += count;
    }
    require(slices == slicesPerPicture * pictureCount);
    require(decodedPictures(stream, width, height) == pictureCount);
    return 0;
}
