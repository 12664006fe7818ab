#pragma once
// What the game asks of the desktop: opening a link or a file with the desktop's own opener (through
// SDL, never a shell) and putting a text on the clipboard. Headless runs open nothing and touch no
// clipboard: they log what they were asked, so tests and scripts never start a browser. The last
// request of each kind is kept for tests to read.
#include <string>

namespace tessellon::engine {

class Desktop {
public:
    // Opens the link (http, mailto, file, ...). An empty link opens nothing. False when nothing was
    // opened (headless, empty, or the desktop refused; each logged).
    static bool OpenUrl(const std::string& url);
    static void SetClipboardText(const std::string& text);
    // A file's path as a file:// link.
    static std::string FileUrl(const std::string& path);
    // The text with every byte but the unreserved ones (letters, digits, "-._~") and those in `keep`
    // written as %XX.
    static std::string PercentEncode(const std::string& text, const std::string& keep = "");

    static const std::string& lastUrl() { return lastUrl_; }
    static int urlRequests() { return urlRequests_; }
    static const std::string& clipboard() { return clipboard_; }
    static void Reset();

private:
    static bool Headless();
    static inline std::string lastUrl_;
    static inline int urlRequests_ = 0;
    static inline std::string clipboard_;
};

}  // namespace tessellon::engine
