#include "flow/config.h"

namespace tessellon {
namespace {
// "mailto:{0}?subject={1}&body={2}" with the three parts put in as they are.
std::string MailLink(const std::string& to, const std::string& subject, const std::string& body) {
    return "mailto:" + to + "?subject=" + subject + "&body=" + body;
}
}  // namespace

std::string Config::regularEmail() { return MailLink(emailAdress, regularEmailSubject, regularEmailBody); }
std::string Config::complainsEmail() { return MailLink(emailAdress, complainsEmailSubject, complainsEmailBody); }

}  // namespace tessellon
