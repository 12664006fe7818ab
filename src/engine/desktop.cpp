/*
 * Passes links and clipboard texts to SDL, or to the web page in the browser, and records each
 * request in static fields before deciding whether to act on it. Without a current Runtime it
 * behaves as in a headless run. FileUrl encodes a path into a link, and the browser's branch of
 * OpenUrl decodes it again to get the file.
 */
#include "engine/desktop.h"

#include <SDL.h>

#include <string_view>

#include "engine/log.h"
#include "engine/runtime.h"
#ifdef __EMSCRIPTEN__
#include "engine/web_page.h"
#endif

namespace tessellon::engine {
#ifdef __EMSCRIPTEN__
namespace {

// The path of a file:// link made by FileUrl: its %XX written back as bytes.
std::string FileFromUrl(std::string_view encoded) {
    std::string path;
    for (size_t k = 0; k < encoded.size(); ++k) {
        // The two digits must lie inside the text: "%41" becomes "A", while a percent sign with
        // fewer than two characters after it is copied as it is.
        if (encoded[k] == '%' && k + 2 < encoded.size()) {
            path += static_cast<char>(std::stoi(std::string(encoded.substr(k + 1, 2)), nullptr, 16));
            k += 2;
        } else {
            path += encoded[k];
        }
    }
    return path;
}

}  // namespace
#endif

bool Desktop::Headless() {
    const Runtime* runtime = Runtime::Current();
    return !runtime || runtime->options().headless;
}

bool Desktop::OpenUrl(const std::string& url) {
    // Recorded ahead of the checks, so empty and headless requests count as well.
    lastUrl_ = url;
    urlRequests_ += 1;
    if (url.empty()) {
        Log::Info("no link to open");
        return false;
    }
    if (Headless()) {
        Log::Info("headless: not opening " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser a file of the data folder (the share card) is shared or downloaded instead.
    if (const std::string file = "file://"; url.starts_with(file)) {
        // The clipboard text set last goes along with the file.
        WebPage::ShareFile(FileFromUrl(url.substr(file.size())), clipboard_);
    } else {
        WebPage::OpenLink(url);
    }
    Log::Info("opened " + url);
    return true;
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("the desktop cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("opened " + url);
    return true;
}

void Desktop::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    if (Headless()) {
        Log::Info("headless: clipboard text kept in memory");
        return;
    }
#ifdef __EMSCRIPTEN__
    WebPage::CopyText(text);
    return;
#endif
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
}

std::string Desktop::FileUrl(const std::string& path) { return "file://" + PercentEncode(path, "/"); }

std::string Desktop::PercentEncode(const std::string& text, const std::string& keep) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed, and a byte above 127 would then give a negative index into hex. As
        // unsigned, 0xC3 splits into 12 and 3 and is written "%C3".
        const auto byte = static_cast<unsigned char>(ch);
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (alnum || std::string_view("-._~").find(ch) != std::string_view::npos ||
            keep.find(ch) != std::string::npos) {
            out += ch;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

void Desktop::Reset() {
    lastUrl_.clear();
    urlRequests_ = 0;
    clipboard_.clear();
}

}  // namespace tessellon::engine
