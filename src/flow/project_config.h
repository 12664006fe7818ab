#pragma once
// Store links and the project's name.
namespace tessellon {

class ProjectConfig {
public:
    static constexpr const char* appStoreLink = "";
    static constexpr const char* googlePlayLink = "";
    static constexpr const char* projectName = "Tessellon";
};

}  // namespace tessellon
