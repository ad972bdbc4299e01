/*
 * Presents encoded bytes to the media library as a file, picks one stream of the wanted kind and
 * pulls decoded frames out of it. The constructor points the cursor at the bytes before the
 * container is opened, and opens the decoder last, since it needs the stream found there. After
 * that NextFrame drives everything: it asks the decoder for a frame, and FeedDecoder reads packets
 * through the cursor whenever the decoder runs dry. FrameTime reads the frame that NextFrame left
 * in the shared state.
 */
#include "engine/audio/media_stream.h"

#include <cstring>

#include "base/format.h"
#include "engine/audio/media_library.h"

namespace r47 {
namespace {

constexpr int BufferSize = 32768;
constexpr std::int64_t MaxPixels = 4096 * 4096;
// Some of the other formats are play lists, which would open files and addresses.
constexpr const char* AllowedFormats = "wav,ogg,mp3,mov,matroska";

// Passes zero and positive results through, so a call that returns an index or a count can be
// wrapped in place; a negative one becomes an exception with the library's own text.
int Checked(int result) {
    if (result < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        Media().av_strerror(result, reason, sizeof(reason));
        throw FormatError(Format("cannot be played: {0}", reason));
    }
    return result;
}

struct Cursor {
    // Gives out at most what is left: of 40000 bytes, two requests for 32768 yield 32768 and then
    // 7232, and the next reports the end. Seek keeps the position within the size, so substr
    // cannot throw here.
    static int Read(void* self, std::uint8_t* buffer, int wanted) {
        Cursor& cursor = *static_cast<Cursor*>(self);
        const std::string_view block = cursor.bytes.substr(cursor.position, wanted);
        if (block.empty()) {
            return AVERROR_EOF;
        }
        std::memcpy(buffer, block.data(), block.size());
        cursor.position += block.size();
        return static_cast<int>(block.size());
    }

    static std::int64_t Seek(void* self, std::int64_t offset, int whence) {
        Cursor& cursor = *static_cast<Cursor*>(self);
        const auto size = static_cast<std::int64_t>(cursor.bytes.size());
        // A question about the size, which must not move the position.
        if (whence == AVSEEK_SIZE) {
            return size;
        }
        if (whence != SEEK_SET || offset < 0 || offset > size) {
            return AVERROR(EINVAL);
        }
        cursor.position = offset;
        return offset;
    }

    std::string_view bytes;
    std::size_t position = 0;
};

}  // namespace

struct MediaStream::State {
    // Runs also when opening throws halfway, as the state is complete by then; the free functions
    // accept what is still null. The buffer is freed through the context because the library may
    // have replaced the one it was given, and closing the file leaves a custom context to us.
    ~State() {
        Media().av_frame_free(&frame);
        Media().av_packet_free(&packet);
        Media().avcodec_free_context(&decoder);
        Media().avformat_close_input(&file);
        if (input) {
            Media().av_freep(&input->buffer);
        }
        Media().avio_context_free(&input);
    }

    void OpenFile() {
        input = Media().avio_alloc_context(
            static_cast<unsigned char*>(Media().av_malloc(BufferSize)), BufferSize, 0, &cursor,
            &Cursor::Read, nullptr, &Cursor::Seek);
        file = Media().avformat_alloc_context();
        file->pb = input;
        file->format_whitelist = Media().av_strdup(AllowedFormats);
        Checked(Media().avformat_open_input(&file, nullptr, nullptr, nullptr));
        Checked(Media().avformat_find_stream_info(file, nullptr));
    }

    void OpenDecoder(AVMediaType type) {
        const AVCodec* codec = nullptr;
        const int index = Media().av_find_best_stream(file, type, -1, -1, &codec, 0);
        // A missing stream leaves `stream` null, which Exists reports; other failures, such as a
        // stream without a decoder, throw.
        if (index == AVERROR_STREAM_NOT_FOUND) {
            return;
        }
        stream = file->streams[Checked(index)];
        decoder = Media().avcodec_alloc_context3(codec);
        Checked(Media().avcodec_parameters_to_context(decoder, stream->codecpar));
        decoder->max_pixels = MaxPixels;
        Checked(Media().avcodec_open2(decoder, codec, nullptr));
    }

    void FeedDecoder() {
        int result = 0;
        do {
            // The packet is reused, so what it held is released before each read.
            Media().av_packet_unref(packet);
            result = Media().av_read_frame(file, packet);
        } while (result >= 0 && packet->stream_index != stream->index);
        if (result != AVERROR_EOF) {
            Checked(result);
        }
        // No packet tells the decoder to give up the frames that it still holds.
        Checked(Media().avcodec_send_packet(decoder, result == AVERROR_EOF ? nullptr : packet));
    }

    Cursor cursor;
    AVIOContext* input = nullptr;
    AVFormatContext* file = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = Media().av_packet_alloc();
    AVFrame* frame = Media().av_frame_alloc();
};

MediaStream::MediaStream(std::string_view bytes, Kind kind) : state_(std::make_unique<State>()) {
    Media().av_log_set_level(AV_LOG_QUIET);
    state_->cursor.bytes = bytes;
    state_->OpenFile();
    state_->OpenDecoder(kind == Kind::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO);
}

MediaStream::~MediaStream() = default;

bool MediaStream::Exists() const { return state_->stream != nullptr; }

double MediaStream::Duration() const {
    return static_cast<double>(std::max<std::int64_t>(state_->file->duration, 0)) / AV_TIME_BASE;
}

const AVFrame* MediaStream::NextFrame() {
    // A frame is asked for first and a packet sent only on EAGAIN, so the decoder always has room
    // for it.
    while (Exists()) {
        const int result = Media().avcodec_receive_frame(state_->decoder, state_->frame);
        if (result == AVERROR_EOF) {
            break;
        }
        if (result != AVERROR(EAGAIN)) {
            Checked(result);
            return state_->frame;
        }
        state_->FeedDecoder();
    }
    return nullptr;
}

double MediaStream::FrameTime() const {
    const std::int64_t stamp = state_->frame->best_effort_timestamp;
    const std::int64_t start = state_->stream->start_time;
    if (stamp == AV_NOPTS_VALUE) {
        return 0;
    }
    return static_cast<double>(stamp - (start == AV_NOPTS_VALUE ? 0 : start)) *
           av_q2d(state_->stream->time_base);
}

}  // namespace r47
