#include "engine/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace tessellon::engine {
namespace {

std::string& folderSetting() {
    static std::string folder;
    return folder;
}

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tessellon";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tessellon";
    return "./tessellon-data";
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

const std::string& FileSystem::DataFolder() {
    std::string& folder = folderSetting();
    if (folder.empty()) {
        folder = DefaultDataFolder();
        CreateFolders(folder);
    }
    return folder;
}

void FileSystem::SetDataFolder(const std::string& folder) {
    folderSetting() = folder;
    if (!folder.empty()) CreateFolders(folder);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FileSystem::WriteAtomic(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        Log::Error("cannot write " + path + ": " + std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool FileSystem::CreateFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("cannot create the folder " + folder + ": " + ec.message());
    return !ec;
}

}  // namespace tessellon::engine
