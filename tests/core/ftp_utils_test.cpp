/*
 * Tests FTP downloads against a small server on the loopback address that runs in its own thread.
 * Commands arrive on one connection and file data goes over a second, whose port the client learns
 * from the EPSV reply. Downloads go to memory or a file, and a failed one must leave an existing
 * file as it was.
 */
#include "core/ftp_utils.h"

#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <thread>

#include "engine/host/files.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using asio::ip::tcp;

// The length is given because the text contains a zero byte, where a plain literal would end.
const std::string Bytes("map\0\r\ndata", 10);

// Serves one session. The user "guard" is refused, and cut.bin ends early.
class FtpServer {
public:
    std::string Url(std::string_view file) const {
        return Format("ftp://127.0.0.1:{0}/{1}", control_.local_endpoint().port(), file);
    }

private:
    void Serve() {
        tcp::socket session = control_.accept();
        std::error_code ended;
        std::string input;
        for (std::string reply = "220 ready"; !ended;) {
            // Sends the greeting on the first pass and the previous answer on later ones.
            asio::write(session, asio::buffer(reply + "\r\n"), ended);
            const std::size_t size = read_until(session, asio::dynamic_buffer(input), '\n', ended);
            reply = Answer(Trim(input.substr(0, size)), session);
            input.erase(0, size);
        }
    }

    std::string Answer(const std::string& command, tcp::socket& session) {
        if (command.starts_with("RETR")) {
            asio::write(session, asio::buffer(std::string("150 sending\r\n")));
            // Closing this socket on return marks the end of the file for the client, before 226
            // goes out on the session.
            tcp::socket transfer = data_.accept();
            asio::write(transfer, asio::buffer(Bytes));
            return "226 sent";
        }
        // SIZE cut.bin claims 999 bytes, but RETR sends 10, so the client can tell that the
        // transfer fell short.
        const Dict<std::string, std::string> replies = {
            {"USER anonymous", "230 welcome"},
            {"USER guard", "530 refused"},
            {"EPSV", Format("229 passive (|||{0}|)", data_.local_endpoint().port())},
            {"TYPE I", "200 binary"},
            {"SIZE cut.bin", "213 999"},
        };
        return replies.GetOr(command, "502 unknown");
    }

    asio::io_context context_;
    tcp::acceptor control_{context_, {asio::ip::address_v4::loopback(), 0}};
    tcp::acceptor data_{context_, {asio::ip::address_v4::loopback(), 0}};
    // Declared last, so it starts once the acceptors exist and is joined before they are
    // destroyed. The join waits for Serve, which blocks until a client has connected.
    std::jthread thread_{[this] { Serve(); }};
};

TEST(FTPUtils, DownloadsIntoMemoryOrAFile) {
    EXPECT_EQ(FTPUtils::Download(FtpServer().Url("map.bin")), Bytes);
    FTPUtils::Download(FtpServer().Url("map.bin"), TestFolder() / "new/map.bin");
    EXPECT_EQ(Files::Read(TestFolder() / "new/map.bin"), Bytes);
}

TEST(FTPUtils, AFailureLeavesTheOldFile) {
    const std::filesystem::path file = TestFolder() / "map.bin";
    Files::Write(file, "old");
    EXPECT_THAT([&] { FTPUtils::Download(FtpServer().Url("cut.bin"), file); }, Fails("cut.bin"));
    EXPECT_THAT([&] { FTPUtils::Download(FtpServer().Url("map.bin"), file, "guard"); }, Fails());
    EXPECT_THAT([&] { FTPUtils::Download("file://" + file.string()); }, Fails("protocol"));
    EXPECT_EQ(Files::Read(file), "old");
}

}  // namespace
}  // namespace r47
