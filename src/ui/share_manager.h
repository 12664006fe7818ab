#pragma once
// Hands a picture and a text to the desktop: the text (with a line feed after it) goes to the
// clipboard, ready to paste beside the picture, and the picture opens in the desktop's viewer, from
// where the player sends it on. A missing picture leaves the text alone.
#include <string>

#include "ui/single_button.h"

namespace tessellon {

class ShareManager {
public:
    static constexpr const char* shareText = "I've scored {0} points in Tessellon! Can you beat it?";

    // shareText with the score put in, in the language of the moment.
    static std::string Message(int32_t score);
    static void ShareImage(const std::string& imagePath, const std::string& message,
                           const SingleButton::CallbackDelegate& callback);
};

}  // namespace tessellon
