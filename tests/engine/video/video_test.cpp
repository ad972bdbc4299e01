extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/host/files.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/video/movie.h"
#include "engine/video/video_player.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

constexpr int Width = 50;
constexpr int Height = 32;
constexpr int Rate = 10;

// The upper half of picture n has the brightness n / Rate; the lower half is white.
void Paint(AVFrame& frame, int number) {
    // The encoder keeps references to frames it holds back for reordering. Without this call,
    // painting the next picture could alter one already handed over.
    av_frame_make_writable(&frame);
    frame.pts = number;
    for (int y = 0; y < Height; ++y) {
        // Luma runs from 16 for black to 235 for white. Picture 5 gets 16 + 219 * 5 / 10 = 125 in
        // the upper half and 235 in the lower.
        const int luma = 16 + 219 * (y < Height / 2 ? number : Rate) / Rate;
        std::fill_n(frame.data[0] + y * frame.linesize[0], Width, luma);
        // The colour planes are half as large both ways, so each of their rows is written twice.
        // The value 128 is neutral and leaves a pure grey.
        std::fill_n(frame.data[1] + y / 2 * frame.linesize[1], Width / 2, 128);
        std::fill_n(frame.data[2] + y / 2 * frame.linesize[2], Width / 2, 128);
    }
}

// One second of video, with pictures stored out of order as real files have them.
std::string WriteMovie() {
    const std::filesystem::path path = TestFolder() / "Intro.mp4";
    av_log_set_level(AV_LOG_QUIET);
    AVCodecContext* encoder = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MPEG4));
    AVFrame* frame = av_frame_alloc();
    frame->width = encoder->width = Width;
    frame->height = encoder->height = Height;
    frame->format = encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, Rate};
    encoder->max_b_frames = 2;
    avcodec_open2(encoder, nullptr, nullptr);
    av_frame_get_buffer(frame, 0);

    AVFormatContext* file = nullptr;
    avformat_alloc_output_context2(&file, nullptr, "mp4", nullptr);
    AVStream* stream = avformat_new_stream(file, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE);
    EXPECT_GE(avformat_write_header(file, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    // One turn more than there are pictures: the last one sends null, which makes the encoder give
    // out the pictures it still holds back.
    for (int number = 0; number <= Rate; ++number) {
        Paint(*frame, number);
        avcodec_send_frame(encoder, number < Rate ? frame : nullptr);
        while (avcodec_receive_packet(encoder, packet) == 0) {
            packet->duration = 1;
            // Writing the header may change the stream's time base, so packets are converted to
            // whatever it is now, not to 1 / Rate.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            // This takes over the packet's data and leaves the packet blank, ready for the next
            // receive.
            av_interleaved_write_frame(file, packet);
        }
    }
    av_write_trailer(file);

    av_packet_free(&packet);
    avio_closep(&file->pb);
    avformat_free_context(file);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    return Files::Read(path);
}

TEST(VideoTest, ShowsThePictureThatIsDueAndEndsOnce) {
    Time::UseManualClock(0);
    const Handle<Node> node = Node::Create("video");
    const Handle<VideoPlayer> player = node->AddComponent<VideoPlayer>();
    player->target = node->AddComponent<RawImage>();
    player->clip = New<VideoClip>(WriteMovie());
    int ends = 0;
    player->onEnded.Add(Unowned([&] { ++ends; }));
    // Row 0 of the texture is the bottom one, so Height - 4 reads the changing upper half and 4
    // the white lower half.
    const auto brightness = [&](int y) { return player->target->texture()->GetPixel(20, y).g; };

    player->Play();
    EXPECT_NEAR(brightness(Height - 4), 0, 0.03);
    EXPECT_NEAR(brightness(4), 1, 0.03);
    // Each picture lasts 0.1 seconds. At 0.55 picture 5 is due, and 0.4 later, at 0.95, it is
    // picture 9.
    FrameLoop::Step(0.55F);
    EXPECT_NEAR(brightness(Height - 4), 0.5, 0.03);
    FrameLoop::Step(0.4F);
    EXPECT_NEAR(brightness(Height - 4), 0.9, 0.03);
    EXPECT_EQ(ends, 0);
    // The first step passes the end at 1 second; the second shows that the end is not reported
    // again.
    FrameLoop::Step(0.1F);
    FrameLoop::Step(0.1F);
    EXPECT_EQ(ends, 1);

    player->Play();
    EXPECT_NEAR(brightness(Height - 4), 0, 0.03);
    // Stopping is not ending: the count stays at 1 though the clock then runs past the length of
    // the clip.
    player->Stop();
    FrameLoop::Step(2);
    EXPECT_EQ(ends, 1);
}

TEST(VideoTest, AMovieCoversTheScreenAndThenLeavesNothingBehind) {
    Time::UseManualClock(0);
    // The shape differs from the movie's 50 by 32, so the opposite corners read below would show
    // bars if the picture did not cover the screen.
    Screen::SetSize({200, 100});
    Folders::SetContent(TestFolder());
    WriteMovie();
    const Task<> movie = Movie::PlayFullScreen("Intro.mp4");
    FrameLoop::Step(0.55F);
    const Bitmap picture = Rendering::Capture();
    EXPECT_NEAR(picture.At(0, 99).g, 128, 8);
    EXPECT_NEAR(picture.At(199, 0).g, 255, 8);
    EXPECT_FALSE(movie.IsCompleted());
    FrameLoop::Step(0.5F);
    EXPECT_TRUE(movie.IsCompleted());
    EXPECT_TRUE(Scenes::Roots().IsEmpty());
}

TEST(VideoTest, AMissingOrDamagedMovieDoesNotHoldUpTheStart) {
    Folders::SetContent(TestFolder());
    EXPECT_NO_THROW(Movie::PlayFullScreen("Intro.mp4").Result());
    // An MP4 written this way has its index at the end, so the first 300 bytes are a file that
    // exists but cannot be played.
    Files::Write(TestFolder() / "Intro.mp4", WriteMovie().substr(0, 300));
    EXPECT_NO_THROW(Movie::PlayFullScreen("Intro.mp4").Result());
    TestLog::ExpectError("Intro.mp4");
}

}  // namespace
}  // namespace r47
