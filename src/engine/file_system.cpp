/*
 * Reads and writes the game's files so that a failed or interrupted write leaves the previous file
 * in place. WriteAtomic fills a temporary file, syncs it and renames it over the target; Read
 * checks an opened file's kind and size before taking its text. Two static tables, both keyed by
 * path, link the calls: one limits how often failures are logged until a write succeeds, the other
 * makes WriteAtomic retry KeepDamaged before it replaces a file.
 */
#include "engine/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/game_time.h"
#include "engine/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web_storage.h"
#endif

namespace tessellon::engine {
namespace {

// An empty string means no folder has been set, and DataFolder then picks the default.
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
    // write may take only part of the text, so the loop goes on from done. A signal before
    // anything was written just repeats the call, and a result of 0 counts as failure so the loop
    // cannot spin.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Failing writes by target path: the first failure is logged, later ones at most once an interval.
struct FailureLog {
    double loggedAt = 0;
    int unlogged = 0;
};

std::map<std::string, FailureLog>& failing() {
    static std::map<std::string, FailureLog> byPath;
    return byPath;
}

// Damaged files that could not be moved aside yet; nothing may replace them. Kept by full path, so
// a data folder set later (tests do) finds nothing of another folder here.
std::set<std::string>& unkept() {
    static std::set<std::string> paths;
    return paths;
}

// Logs a failure concerning path unless one was logged less than an interval ago (game time
// going back means a new run). Always false, the result of the failed operation.
bool Failed(const std::string& path, const std::string& line) {
    const double now = GameTime::timePrecise();
    auto [entry, first] = failing().try_emplace(path);
    FailureLog& f = entry->second;
    // A failure inside the interval is only counted. If three are held back this way, the next one
    // logged ends with "(and 3 more times since the last report)".
    if (!first && now >= f.loggedAt && now - f.loggedAt < FileSystem::writeFailureLogInterval) {
        ++f.unlogged;
        return false;
    }
    Log::Error(f.unlogged == 0 ? line
                               : line + " (and " + std::to_string(f.unlogged) + " more times since the last report)");
    f = {now, 0};
    return false;
}

void Succeeded(const std::string& path) {
    // erase returns 0 for a path that had no failure, so ordinary writes log nothing.
    if (failing().erase(path) != 0) Log::Info("wrote " + path + " again");
}

// "save.json" with 1 becomes "save.damaged-1.json". The path is copied because replace_filename
// changes the object it is called on.
std::string DamagedName(const std::filesystem::path& path, int n) {
    return std::filesystem::path(path)
        .replace_filename(path.stem().string() + ".damaged-" + std::to_string(n) + path.extension().string())
        .string();
}

std::string FreeDamagedName(const std::string& path) {
    std::error_code ec;
    for (int n = 1;; ++n)
        if (std::string name = DamagedName(path, n); !std::filesystem::exists(name, ec)) return name;
}

FileText Unread(FileText::Fault fault, std::string problem) { return FileText{fault, {}, std::move(problem)}; }

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a fifo";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

// The whole of an open file, if it is a regular file of at most largestFile bytes: read in one go at
// its size, then to its end whatever it has become.
FileText ReadOpen(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return Unread(FileText::Fault::Unreadable, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return Unread(FileText::Fault::NotAFile, KindOf(status.st_mode));
    const auto tooLarge = [&] {
        return Unread(FileText::Fault::TooLarge,
                     "larger than " + std::to_string(FileSystem::largestFile >> 20) + " MB, more than any file of the game");
    };
    if (static_cast<uint64_t>(status.st_size) > FileSystem::largestFile) return tooLarge();
    FileText file;
    // For a file of 100 bytes the buffer has 101. If it is not filled, the next read returns 0 and
    // ends the loop; if it is, the file has grown.
    file.text.resize(static_cast<size_t>(status.st_size) + 1);  // one more byte tells a file that grew
    size_t done = 0;
    for (;;) {
        // A full buffer must grow before the next read, since a read of 0 bytes would look like
        // the end of the file. The size doubles up to one byte over the limit, and filling that
        // byte proves the file too large.
        if (done == file.text.size()) {
            if (done > FileSystem::largestFile) return tooLarge();
            file.text.resize(std::min(2 * done, FileSystem::largestFile + 1));
        }
        const ssize_t n = ::read(fd, file.text.data() + done, file.text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unread(FileText::Fault::Unreadable, std::strerror(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    file.text.resize(done);
    return file;
}

// A file stored, moved or removed: in the browser the page's storage keeps it too.
void Kept([[maybe_unused]] const std::string& path) {
#ifdef __EMSCRIPTEN__
    WebStorage::Changed(path);
#endif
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
    // SetDataFolder stores into the same string that folder refers to, so the return below sees
    // the new value.
    if (folder.empty()) SetDataFolder(DefaultDataFolder());
    return folder;
}

void FileSystem::SetDataFolder(const std::string& folder) {
    folderSetting() = folder;
    if (!folder.empty()) CreateFolders(folder);
}

FileText FileSystem::Read(const std::string& path) {
    // Without O_NONBLOCK, opening a fifo that has no writer would hang here. With it the open
    // returns and ReadOpen turns the fifo away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is a file, so nothing can exist below it.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return Unread(missing ? FileText::Fault::Missing : FileText::Fault::Unreadable, std::strerror(errno));
    }
    FileText file = ReadOpen(fd);
    ::close(fd);
    return file;
}

std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    FileText file = Read(path);
    // A missing file is an ordinary case and gives nullopt without a warning.
    if (file.fault != FileText::Fault::None && file.fault != FileText::Fault::Missing)
        Log::Warning("cannot read " + path + ": " + file.problem);
    if (!file) return std::nullopt;
    return std::move(file.text);
}

bool FileSystem::WriteAtomic(const std::string& path, const std::string& text) {
    // The damaged file is still at this path, and the rename below would destroy it, so it must be
    // moved aside first.
    if (unkept().count(path) != 0 && !KeepDamaged(path)) return false;
    // The temporary file lies beside the target because rename cannot cross file systems.
    const std::string temp = path + temporarySuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(path, "cannot write " + path + ": " + std::strerror(errno));
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, as close and unlink may overwrite errno.
    int savedErrno = errno;
    // close stands first so that it runs even when writing failed, and its own failure makes the
    // write fail too.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed(path, "cannot write " + path + ": " + std::strerror(savedErrno));
    }
    // Syncing the folder makes the rename itself last through a crash. By now the new file is in
    // place, so a failure here does not change the result.
    SyncFolderOf(path);
    Kept(path);
    Succeeded(path);
    return true;
}

void FileSystem::RemoveInterruptedWrite(const std::string& path) {
    const std::string temp = path + temporarySuffix;
    std::error_code ec;
    // symlink_status does not follow links, so a link or a folder of that name is left alone.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec)) && Delete(temp))
        Log::Info("removed " + temp + ", left by an interrupted write");
}

bool FileSystem::KeepDamaged(const std::string& path) {
    std::error_code ec;
    // Only a clear "not there" counts as nothing to keep. If the check itself fails, the rename
    // below is tried, and its failure puts the path in unkept.
    if (!std::filesystem::exists(path, ec) && !ec) {
        unkept().erase(path);  // nothing (any more) to keep
        return true;
    }
    const std::string kept = FreeDamagedName(path);
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        unkept().insert(path);
        return Failed(path, "cannot keep the damaged file " + path + " aside (" + ec.message() +
                                "); it is not replaced until it can be");
    }
    unkept().erase(path);
    // Both names changed, the old one gone and the new one added, so each is reported.
    Kept(path);
    Kept(kept);
    Log::Warning("kept the damaged file " + path + " as " + kept);
    return true;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    // remove returns false for a missing file, so Kept hears only of real removals.
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) Kept(path);
    return removed;
}

bool FileSystem::CreateFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("cannot create the folder " + folder + ": " + ec.message());
    // A folder that already exists is no error, so this returns true for it.
    return !ec;
}

}  // namespace tessellon::engine
