/*
 * Builds the message for a score and hands it over with a picture. The text reaches the clipboard
 * before the picture is opened, and the callback runs last, with or without a picture.
 */
#include "ui/share_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/desktop.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/translations.h"

namespace tessellon {

// The catalogue's message is shareText with its plural forms; English says it alike for every score.
std::string ShareManager::Message(int32_t score) {
    constexpr std::string_view one = "I've scored {0} points in Tessellon! Can you beat it?";
    // Stops the build when shareText changes and this copy does not.
    static_assert(one == shareText);
    // The form is picked for at least 0, as a negative score would wrap to a huge unsigned count:
    // -5 takes the form of 0.
    const std::string_view pattern = TrPlural("I've scored {0} points in Tessellon! Can you beat it?",
                                              "I've scored {0} points in Tessellon! Can you beat it?",
                                              static_cast<uint64_t>(std::max(score, 0)));
    return engine::Translations::Format(pattern, {std::to_string(score)});
}

void ShareManager::ShareImage(const std::string& imagePath, const std::string& message,
                              const SingleButton::CallbackDelegate& callback) {
    const std::string text = message + "\n";
    engine::Desktop::SetClipboardText(text);
    const bool exists = !imagePath.empty() && engine::FileSystem::Exists(imagePath);
    engine::Log::Info(std::string("File exist : ") + (exists ? "True" : "False"));
    if (exists) engine::Desktop::OpenUrl(engine::Desktop::FileUrl(imagePath));
    if (callback) callback();
}

}  // namespace tessellon
