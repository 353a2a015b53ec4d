// Verification mail through an SMTP server, and what happens when it cannot be reached.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "testkit/ServiceHarness.h"

namespace zsvc::test {
namespace {

// Just enough SMTP to take one message: records the envelope and the data.
class FakeSmtp {
public:
    // Binds without naming a port, so the kernel picks a free one, and getsockname reads it back.
    // The thread starts last because Serve uses listen_; a client may connect before accept runs,
    // since the socket is already listening by then.
    FakeSmtp() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a Serve still blocked in accept, which a plain close would not do on
    // Linux; without it the join would hang whenever no client came.
    ~FakeSmtp() {
        shutdown(listen_, SHUT_RDWR);
        close(listen_);
        thread_.join();
    }
    int port() const { return port_; }
    std::string transcript;  // client lines before DATA
    std::string data;

private:
    // Takes a single connection and then ends, so one instance serves one mail session. A failed
    // accept, as the destructor causes when nobody connected, simply ends the thread.
    void Serve() {
        int c = accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        auto say = [&](const std::string& s) { (void)!write(c, s.data(), s.size()); };
        say("220 fake ESMTP\r\n");
        std::string buf;
        bool inData = false;
        char chunk[4096];
        ssize_t n;
        // A read may bring half a line or several lines at once. The inner loop uses up each
        // complete piece in buf and breaks out for more bytes when the rest is incomplete.
        while ((n = read(c, chunk, sizeof chunk)) > 0) {
            buf.append(chunk, n);
            for (;;) {
                if (inData) {
                    // The message ends at a line holding a single dot. For "Hi\r\n.\r\n" the match
                    // is at 2: data keeps the 4 characters "Hi\r\n" and 7 are erased, so the dot
                    // line is not stored.
                    auto end = buf.find("\r\n.\r\n");
                    if (end == std::string::npos) break;
                    data = buf.substr(0, end + 2);
                    buf.erase(0, end + 5);
                    inData = false;
                    say("250 queued\r\n");
                    continue;
                }
                auto eol = buf.find("\r\n");
                if (eol == std::string::npos) break;
                std::string line = buf.substr(0, eol);
                buf.erase(0, eol + 2);
                transcript += line + "\n";
                // The hyphen in "250-fake" announces another reply line. STARTTLS is not among the
                // extensions, so a client that insists on TLS cannot go on.
                if (line.rfind("EHLO", 0) == 0)
                    say("250-fake\r\n250 8BITMIME\r\n");
                else if (line == "DATA") {
                    say("354 go on\r\n");
                    inData = true;
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    close(c);
                    return;
                } else
                    say("250 ok\r\n");
            }
        }
        close(c);
    }
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The address is given in mixed case and expected in lower case in both the envelope and the
// header. The inner scope ends the service first and the fake second, before the folder is
// removed.
TEST(MailTest, CodeGoesThroughTheSmtpServerNamedInTheSettings) {
    auto dir = MakeTempDir("mail");
    std::string code;
    {
        FakeSmtp smtp;
        TestService s(dir / "data", "", [&](ServiceConfig& c) {
            c.smtpUrl = "smtp://127.0.0.1:" + std::to_string(smtp.port());
            c.smtpRequireTls = false;  // the fake speaks no TLS
            c.mailFrom = "codes@zerafin.example.com";
        });
        EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "Reza@Example.org"}}).body, "0");
        EXPECT_NE(smtp.transcript.find("MAIL FROM:<codes@zerafin.example.com>"), std::string::npos) << smtp.transcript;
        EXPECT_NE(smtp.transcript.find("RCPT TO:<reza@example.org>"), std::string::npos) << smtp.transcript;
        EXPECT_NE(smtp.data.find("To: reza@example.org\r\n"), std::string::npos) << smtp.data;
        EXPECT_NE(smtp.data.find("Subject: =?UTF-8?B?"), std::string::npos);
        EXPECT_NE(smtp.data.find("Content-Type: text/plain; charset=UTF-8"), std::string::npos);
        // Headers end at the first blank line, and 4 skips its "\r\n\r\n". The code is then the
        // six characters from the first digit in the body, so text with a digit ahead of the code
        // would break this.
        auto body = smtp.data.substr(smtp.data.find("\r\n\r\n") + 4);
        auto digits = body.find_first_of("0123456789");
        ASSERT_NE(digits, std::string::npos);
        code = body.substr(digits, 6);
        // Nothing went to the outbox.
        EXPECT_FALSE(std::filesystem::exists(s.config().OutboxDir()));
        // The mailed code is the one the service accepts.
        Account a = s.Register(Imei(1));
        // The account was registered after the mail went out, so the code is tied to the address
        // and not to an account.
        EXPECT_EQ(s.Get("GetUserDataWithEmailOrUpdate",
                        {{"currentIemi", Imei(1)}, {"email", "reza@example.org"}, {"code", code}}, a.token)
                      .body,
                  "\"email-updated\"");
    }
    std::filesystem::remove_all(dir);
}

TEST(MailTest, UnreachableSmtpServerIsReportedAsNotSent) {
    auto dir = MakeTempDir("mail");
    {
        // A port that was free a moment ago: nothing listens there.
        int port;
        {
            // The probe's destructor closes the socket and joins its thread, so the port number
            // outlives the listener.
            FakeSmtp probe;
            port = probe.port();
            // Let the fake end without a client.
        }
        TestService s(dir / "data", "", [&](ServiceConfig& c) {
            c.smtpUrl = "smtp://127.0.0.1:" + std::to_string(port);
            c.smtpRequireTls = false;
        });
        EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "a@example.org"}}).body, "-1");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zsvc::test
