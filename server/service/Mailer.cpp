/*
 * Turns a Mail into message text and hands it over in one of two ways. FormatMail builds the whole
 * text for both senders, so a message in the outbox has the same form as one sent to an SMTP
 * server. One sender writes the text to a new file, the other streams it through libcurl. Callers
 * get either through a factory function and see only the Mailer interface; a failed write or
 * transfer comes back as false.
 */
#include "service/Mailer.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

#include "service/Util.h"

namespace zsvc {
namespace {

std::string Base64(std::string_view s) {
    // EVP_EncodeBlock writes four characters per started group of three bytes and then a NUL,
    // which its result does not count. Five bytes need 4 * 2 + 1 = 9 places; n is 8, and the
    // resize cuts the NUL off.
    std::string out(4 * ((s.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    out.resize(n);
    return out;
}

// Header values must not carry a line break of their own (header injection).
std::string OneLine(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

class OutboxMailer final : public Mailer {
public:
    explicit OutboxMailer(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool Send(const Mail& mail) override {
        try {
            std::filesystem::create_directories(dir_);
            auto now = std::chrono::system_clock::now();
            auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
            // The leading time sorts the files by age; the random part keeps two messages of the
            // same microsecond apart.
            std::string name = std::to_string(us) + "-" + RandomHex(4) + ".eml";
            // The temporary file lies in the same folder because a rename cannot cross file
            // systems.
            auto tmp = dir_ / ("." + name + ".tmp");
            {
                std::ofstream f(tmp, std::ios::binary);
                f << FormatMail(mail, us / 1000000);
                // Without the flush a full disk might show only when the stream closes, after the
                // check below.
                f.flush();
                if (!f) throw std::runtime_error("write failed");
            }
            // Readers of the outbox never see half a message.
            std::filesystem::rename(tmp, dir_ / name);
            return true;
        } catch (const std::exception& e) {
            std::cerr << "zerafin-service: outbox " << dir_.string() << ": " << e.what() << "\n";
            return false;
        }
    }

private:
    std::filesystem::path dir_;
};

// Each Send uses its own curl handle, so calls share nothing but the settings, which stay
// unchanged after construction.
class SmtpMailer final : public Mailer {
public:
    SmtpMailer(std::string url, std::string user, std::string password, bool requireTls)
        : url_(std::move(url)), user_(std::move(user)), password_(std::move(password)), requireTls_(requireTls) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    bool Send(const Mail& mail) override {
        std::string text = FormatMail(mail, std::time(nullptr));
        // Read position in the message. It points at text, so both must live until
        // curl_easy_perform returns.
        struct Reader {
            const std::string* s;
            std::size_t pos = 0;
        } reader{&text};
        CURL* curl = curl_easy_init();
        if (!curl) return false;
        std::string from = "<" + OneLine(mail.from) + ">";
        curl_slist* rcpt = curl_slist_append(nullptr, ("<" + OneLine(mail.to) + ">").c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        if (!user_.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_USE_SSL, requireTls_ ? CURLUSESSL_ALL : CURLUSESSL_TRY);
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        // libcurl copies string options but not this list, so it is freed only after the transfer.
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        // Limits the whole transfer, not just connecting, so a silent server holds the caller for
        // about 20 seconds at most.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        // Keeps libcurl from using signals for timeouts, which would be unsuitable in a process
        // with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
        // The plus sign turns the lambda into the plain function pointer that a variadic call
        // needs. Returning 0 ends the message: with a 64-byte buffer, 150 bytes go out as 64, 64,
        // 22 and then 0.
        curl_easy_setopt(
            curl, CURLOPT_READFUNCTION, +[](char* buf, size_t size, size_t n, void* ud) -> size_t {
                auto* r = static_cast<Reader*>(ud);
                size_t len = std::min(size * n, r->s->size() - r->pos);
                std::memcpy(buf, r->s->data() + r->pos, len);
                r->pos += len;
                return len;
            });
        CURLcode rc = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
        if (rc != CURLE_OK) {
            // The address of the recipient is personal data; the log names the server only.
            std::cerr << "zerafin-service: SMTP send failed: " << curl_easy_strerror(rc) << "\n";
            return false;
        }
        return true;
    }

private:
    std::string url_, user_, password_;
    bool requireTls_;
};

}  // namespace

std::string FormatMail(const Mail& mail, std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    std::string body;
    for (char c : mail.body) {
        // Only a bare line feed gains a carriage return: "a\nb\r\nc" becomes "a\r\nb\r\nc". The
        // empty check guards back() when the body starts with a line feed.
        if (c == '\n' && (body.empty() || body.back() != '\r')) body += '\r';
        body += c;
    }
    std::string out;
    out += "From: " + OneLine(mail.from) + "\r\n";
    out += "To: " + OneLine(mail.to) + "\r\n";
    out += "Subject: =?UTF-8?B?" + Base64(OneLine(mail.subject)) + "?=\r\n";
    out += std::string("Date: ") + date + "\r\n";
    out += "Message-ID: <" + RandomHex(12) + "@zerafin-service>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    // The second line break is the empty line that ends the headers.
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    out += body;
    // The size test comes first because size() - 2 would wrap around for a shorter body and make
    // substr throw.
    if (body.size() < 2 || body.substr(body.size() - 2) != "\r\n") out += "\r\n";
    return out;
}

std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path dir) {
    return std::make_unique<OutboxMailer>(std::move(dir));
}

std::unique_ptr<Mailer> MakeSmtpMailer(std::string url, std::string user, std::string password, bool requireTls) {
    return std::make_unique<SmtpMailer>(std::move(url), std::move(user), std::move(password), requireTls);
}

}  // namespace zsvc
