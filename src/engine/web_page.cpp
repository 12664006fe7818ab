/*
 * Hands the game's links, text and files to the browser through JavaScript functions embedded with
 * EM_JS. The public methods pass plain C strings, which the scripts turn into JavaScript strings
 * before anything asynchronous starts, so the caller's strings need to last only for the call.
 */
#include "engine/web_page.h"

#include <emscripten.h>

namespace tessellon::engine {
namespace {

EM_JS(void, OpenInTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    if (!opened) console.warn("tessellon: the browser did not open " + UTF8ToString(url));
});

// Browsers offer navigator.clipboard only in secure contexts; elsewhere it is undefined and
// calling writeText on it would throw.
EM_JS(void, WriteClipboard, (const char* text), {
    const value = UTF8ToString(text);
    if (!navigator.clipboard) {
        console.warn("tessellon: this page has no clipboard");
        return;
    }
    navigator.clipboard.writeText(value).catch((e) => console.warn("tessellon: cannot set the clipboard: " + e));
});

// The file's bytes are copied out of the game's memory at once; sharing or downloading follows.
EM_JS(void, ShareOrDownload, (const char* path, const char* text), {
    const name = UTF8ToString(path).split("/").pop();
    const message = UTF8ToString(text);
    const file = new File([FS.readFile(UTF8ToString(path))], name, {type: "image/png"});
    const download = () => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
        // AbortError means the player dismissed the share dialog, so nothing is downloaded; other
        // failures fall back on the download.
        navigator.share({files: [file], text: message}).catch((e) => {
            if (e.name !== "AbortError") download();
        });
    } else {
        // The link's object URL is revoked ten seconds after the click, leaving the browser time
        // to fetch it.
        download();
    }
});

}  // namespace

void WebPage::OpenLink(const std::string& url) { OpenInTab(url.c_str()); }
void WebPage::CopyText(const std::string& text) { WriteClipboard(text.c_str()); }
void WebPage::ShareFile(const std::string& path, const std::string& text) { ShareOrDownload(path.c_str(), text.c_str()); }

}  // namespace tessellon::engine
