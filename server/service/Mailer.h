#pragma once
// Outgoing mail: an outbox folder (one .eml file per message) by default, or an SMTP
// server named in the settings.
#include <filesystem>
#include <memory>
#include <string>

namespace zsvc {

struct Mail {
    std::string from;
    std::string to;
    std::string subject;  // UTF-8
    std::string body;     // UTF-8 plain text
};

// The message as RFC 5322 text (UTF-8 body, encoded subject, CRLF line ends).
std::string FormatMail(const Mail& mail, std::int64_t unixSeconds);

class Mailer {
public:
    virtual ~Mailer() = default;
    // False when the message could not be handed over; the reason goes to the log.
    virtual bool Send(const Mail& mail) = 0;
};

std::unique_ptr<Mailer> MakeOutboxMailer(std::filesystem::path dir);
// url: "smtp://host:587" (STARTTLS when offered, required for smtps:// and when
// requireTls) or "smtps://host:465".
std::unique_ptr<Mailer> MakeSmtpMailer(std::string url, std::string user, std::string password, bool requireTls);

}  // namespace zsvc
