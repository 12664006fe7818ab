#include "ui/share_manager.h"

#include "engine/desktop.h"
#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon {

std::string ShareManager::Message(int32_t score) {
    std::string text = shareText;
    text.replace(text.find("{0}"), 3, std::to_string(score));
    return text;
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
