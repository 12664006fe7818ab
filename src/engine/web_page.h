#pragma once
// What the game asks of the browser's page in place of the desktop: links open in a new tab, a
// text goes to the clipboard through the browser's clipboard API, and a file of the data folder (the
// share card) is handed to the Web Share API where the browser has one that takes files, else
// downloaded. Each answer comes later; a refusal is a warning in the browser's console.
#include <string>

namespace tessellon::engine {

class WebPage {
public:
    static void OpenLink(const std::string& url);
    static void CopyText(const std::string& text);
    // The file at path with the text beside it, as a PNG picture.
    static void ShareFile(const std::string& path, const std::string& text);
};

}  // namespace tessellon::engine
