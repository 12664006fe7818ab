#include "flow/config.h"

#include "engine/desktop.h"

namespace tessellon {
namespace {
// "mailto:{0}?subject={1}&body={2}" with each part percent-encoded, so that spaces, "&" or "?" in
// a subject or body reach the mail program as written (the address keeps its "@").
std::string MailLink(const std::string& to, const std::string& subject, const std::string& body) {
    using engine::Desktop;
    return "mailto:" + Desktop::PercentEncode(to, "@") + "?subject=" + Desktop::PercentEncode(subject) +
           "&body=" + Desktop::PercentEncode(body);
}
}  // namespace

std::string Config::regularEmail() { return MailLink(emailAdress, regularEmailSubject, regularEmailBody); }
std::string Config::complainsEmail() { return MailLink(emailAdress, complainsEmailSubject, complainsEmailBody); }

}  // namespace tessellon
