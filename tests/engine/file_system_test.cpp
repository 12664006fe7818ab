/*
 * Exercises file reading and writing against real temporary folders, checking the return value,
 * the bytes on disk, the folder listing and the log text together. Writes must replace a file
 * whole or leave the old one as it was, with no temporary left behind. Damaged files are moved
 * aside before a new write, and reads refuse anything but regular files of limited size. Failures
 * are provoked with real obstacles such as a file in place of a folder, a file size limit or
 * overlong names, so the tests depend on Linux behaviour.
 */
#include "engine/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_time.h"
#include "engine/log.h"
#include "support/no_more_open_files.h"
#include "support/temp_folder.h"

namespace {

using tessellon::engine::FileSystem;
using tessellon::engine::GameTime;
using tessellon::engine::Log;
using tessellon::testing::TempFolder;

// Gives bare names from the top level only, as a set, because the order in which a directory is
// walked is unspecified.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The log goes to a file in a folder of its own, so that it never shows in the listings.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Log::OpenFile(logFolder.File("test.log")); }
    // The log file, the quiet flag and the game clock are reached through static calls and outlive
    // the fixture, so each is put back for the next test.
    void TearDown() override {
        Log::CloseFile();
        Log::SetQuiet(false);
        GameTime::Reset();
    }
    // A log that cannot be read counts as empty, so a test then fails on its expectation about the
    // text.
    std::string LogText() const { return FileSystem::ReadText(logFolder.File("test.log")).value_or(""); }
    // The log lines that hold every one of the parts.
    std::vector<std::string> LogLinesWith(const std::vector<std::string>& parts) const {
        std::vector<std::string> found;
        std::istringstream lines(LogText());
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            // The parts may stand in any order, but all must be on the same line; text spread over
            // two lines does not match.
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    TempFolder folder;
    TempFolder logFolder;
};

TEST_F(FileSystemTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const std::string path = folder.File("progress.json");
    // The texts are written to one path in this order, so each replaces the one before. The last
    // is built with an explicit length because its zero byte would otherwise end the string after
    // "binary".
    const std::string texts[] = {
        std::string(100000, 'x') + "\n",  // long
        "{\"level\": 3}\n",               // much shorter: nothing of the long one may remain
        "",
        std::string("binary\0middle\r\n\xc3\xa9", 18),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(FileSystem::WriteAtomic(path, text));
        EXPECT_EQ(FileSystem::ReadText(path), text);
        // The listing is compared whole, so a leftover temporary under any name fails the test.
        EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"progress.json"}));
    }
}

TEST_F(FileSystemTest, WriteUnderAPathThatCannotBeAFolderFailsLogsAndTouchesNothing) {
    // A regular file where a folder would have to be: no write can succeed, whoever runs the test.
    const std::string blocker = folder.File("blocker");
    ASSERT_TRUE(FileSystem::WriteAtomic(blocker, "keep me\n"));
    // Quiet does not stop the log file, which the checks below still read.
    Log::SetQuiet(true);
    // The blocker is tried both as the direct parent and as a folder further up the path.
    for (const std::string& path : {blocker + "/save.json", blocker + "/deeper/save.json"}) {
        SCOPED_TRACE(path);
        // The blocker's path is part of both cases, so the growth of the log shows that this very
        // attempt was reported and not just an earlier one.
        const size_t logBefore = LogText().size();
        EXPECT_FALSE(FileSystem::WriteAtomic(path, "new\n"));
        EXPECT_GT(LogText().size(), logBefore) << "nothing logged";
        EXPECT_NE(LogText().find(path), std::string::npos);
        EXPECT_EQ(FileSystem::ReadText(blocker), "keep me\n");
        EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"blocker"}));
    }
    // A folder that does not exist is not made by a write either.
    EXPECT_FALSE(FileSystem::WriteAtomic(folder.File("missing/save.json"), "new\n"));
    EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"blocker"}));
}

// Makes every write past a file size limit fail (EFBIG), root or not, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error that the code under test can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so the signal is never deadly while the
        // small limit is in force.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(FileSystemTest, WriteThatFailsHalfwayKeepsTheOldFileWhole) {
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"old\": 1}\n"));
    Log::SetQuiet(true);
    // Declared outside the block so that the result can be checked after the limit is lifted; the
    // limit covers every file the process writes, the log included.
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        // 64 KiB against a limit of 4096 bytes: the write can begin but cannot finish, which is
        // the case where replacing the file in place would have destroyed the old text.
        written = FileSystem::WriteAtomic(path, std::string(64 * 1024, 'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(FileSystem::ReadText(path), "{\"old\": 1}\n");
    EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"save.json"}));
    EXPECT_NE(LogText().find(path), std::string::npos) << LogText();

    // Once writing works again the replacement goes through.
    ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"new\": 2}\n"));
    EXPECT_EQ(FileSystem::ReadText(path), "{\"new\": 2}\n");
}

TEST_F(FileSystemTest, ReadTextOfAMissingFileGivesNothing) {
    EXPECT_FALSE(FileSystem::ReadText(folder.File("missing.json")).has_value());
    EXPECT_FALSE(FileSystem::ReadText(folder.File("missing/deeper.json")).has_value());

    ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("empty.json"), ""));
    auto empty = FileSystem::ReadText(folder.File("empty.json"));
    // An empty file gives an empty string and a missing one gives no value, so callers can tell
    // them apart.
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
}

TEST_F(FileSystemTest, ExistsAndDelete) {
    const std::string path = folder.File("settings.json");
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_FALSE(FileSystem::Delete(path));

    ASSERT_TRUE(FileSystem::WriteAtomic(path, "{}\n"));
    EXPECT_TRUE(FileSystem::Exists(path));
    EXPECT_FALSE(FileSystem::Exists(folder.path()));  // a folder is not a file

    EXPECT_TRUE(FileSystem::Delete(path));
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_FALSE(FileSystem::ReadText(path).has_value());
    // Delete reports whether it removed something, so a second call on the same path gives false.
    EXPECT_FALSE(FileSystem::Delete(path));
    EXPECT_TRUE(Listing(folder.path()).empty());
}

TEST_F(FileSystemTest, ADamagedFileIsKeptUnderAFreeNameBesideItAndADamageLaterKeepsTheFirst) {
    struct Case {
        std::string name, firstKept, secondKept;
    };
    // The mark and number go before the extension, or at the end of a name without one. The number
    // is the first one free, so a second damaged file becomes damaged-2 and leaves damaged-1
    // alone.
    const Case cases[] = {
        {"jsonData.txt", "jsonData.damaged-1.txt", "jsonData.damaged-2.txt"},
        {"settings.json", "settings.damaged-1.json", "settings.damaged-2.json"},
        {"progress", "progress.damaged-1", "progress.damaged-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"first\": 1"));
        EXPECT_TRUE(FileSystem::KeepDamaged(path));
        // The file is moved and not copied: the path has to be free for the next write.
        EXPECT_FALSE(FileSystem::Exists(path));
        EXPECT_EQ(FileSystem::ReadText(folder.File(c.firstKept)), "{\"first\": 1");
        EXPECT_EQ(LogLinesWith({"[warning] kept the damaged file " + path + " as " + folder.File(c.firstKept)}).size(),
                  1u);

        ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"second\": 2"));
        EXPECT_TRUE(FileSystem::KeepDamaged(path));
        EXPECT_EQ(FileSystem::ReadText(folder.File(c.firstKept)), "{\"first\": 1");
        EXPECT_EQ(FileSystem::ReadText(folder.File(c.secondKept)), "{\"second\": 2");
        EXPECT_FALSE(FileSystem::Exists(path));
    }
    // Nothing to keep: the path is free already.
    EXPECT_TRUE(FileSystem::KeepDamaged(folder.File("missing.txt")));
    EXPECT_FALSE(FileSystem::Exists(folder.File("missing.damaged-1.txt")));
}

TEST_F(FileSystemTest, ADamagedFileThatCannotBeMovedAsideIsNotReplaced) {
    // The longest names the folder takes: the file and its temporary fit, the kept name does not.
    const std::string path = folder.File(std::string(246, 'd') + ".txt");
    ASSERT_TRUE(FileSystem::WriteAtomic(path, "damaged"));
    Log::SetQuiet(true);
    EXPECT_FALSE(FileSystem::KeepDamaged(path));
    EXPECT_EQ(LogLinesWith({"[error] cannot keep the damaged file " + path}).size(), 1u) << LogText();

    // The failed KeepDamaged must block later writes to this path, or the only copy of the damaged
    // data would be overwritten.
    EXPECT_FALSE(FileSystem::WriteAtomic(path, "new"));
    EXPECT_EQ(FileSystem::ReadText(path), "damaged");

    // Once the player has taken it away, writing goes on.
    ASSERT_TRUE(FileSystem::Delete(path));
    EXPECT_TRUE(FileSystem::WriteAtomic(path, "new"));
    EXPECT_EQ(FileSystem::ReadText(path), "new");
}

TEST_F(FileSystemTest, AWriteThatKeepsFailingIsLoggedOnceAMinuteUntilItWorksAgain) {
    GameTime::Reset();
    Log::SetQuiet(true);
    const std::string subfolder = folder.File("sub");
    const std::string path = subfolder + "/save.json";
    // Reads the log anew at each call, so the count covers everything reported so far.
    const auto failures = [&] { return LogLinesWith({"[error] cannot write " + path}); };

    EXPECT_FALSE(FileSystem::WriteAtomic(path, "1"));
    // The subfolder does not exist yet, so the write fails, and the first failure is reported
    // without delay at time 0.
    EXPECT_EQ(failures().size(), 1u);
    for (int attempt = 1; attempt < 120; ++attempt) {  // every half second, up to 59.5 s later
        GameTime::BeginFrame(0.5);
        EXPECT_FALSE(FileSystem::WriteAtomic(path, "1"));
    }
    EXPECT_EQ(failures().size(), 1u);
    // This brings the clock to 60 s, a full minute after the first report. The 119 failures from
    // 0.5 s to 59.5 s went unreported and are given as a number in the second line.
    GameTime::BeginFrame(0.5);
    EXPECT_FALSE(FileSystem::WriteAtomic(path, "1"));
    ASSERT_EQ(failures().size(), 2u);
    EXPECT_NE(failures()[1].find("(and 119 more times since the last report)"), std::string::npos) << failures()[1];

    // Creating the folder removes the cause of the failure, so the next write works and the log
    // says so once.
    ASSERT_TRUE(FileSystem::CreateFolders(subfolder));
    GameTime::BeginFrame(0.5);
    EXPECT_TRUE(FileSystem::WriteAtomic(path, "2"));
    EXPECT_EQ(LogLinesWith({"[info] wrote " + path + " again"}).size(), 1u);

    // A new run of failures is reported at once.
    std::filesystem::remove_all(subfolder);
    GameTime::BeginFrame(0.5);
    EXPECT_FALSE(FileSystem::WriteAtomic(path, "3"));
    // This failure comes at 61 s, only one second after the last report at 60 s. It is logged all
    // the same because the successful write between them ended the earlier run.
    EXPECT_EQ(failures().size(), 3u);
}

TEST_F(FileSystemTest, OnlyTheTemporaryOfTheGamesOwnInterruptedWriteIsRemoved) {
    for (const char* name : {"jsonData.txt", "jsonData.txt.tmp", "settings.json.tmp", "notes.tmp", "photo.png.tmp"})
        ASSERT_TRUE(FileSystem::WriteAtomic(folder.File(name), "left over"));
    ASSERT_TRUE(FileSystem::CreateFolders(folder.File("tutorial.txt.tmp")));  // not a file: not ours
    const std::set<std::string> all = Listing(folder.path());

    // Setting the data folder must not sweep it: files ending in .tmp may belong to someone else.
    FileSystem::SetDataFolder(folder.path());
    EXPECT_EQ(Listing(folder.path()), all) << "opening the folder removes nothing of anyone's";

    // Cleaning up is asked for one target file at a time and looks only at that name plus .tmp. So
    // settings.json.tmp stays, as nobody named settings.json, and tutorial.txt.tmp stays because
    // it is a folder.
    for (const char* name : {"jsonData.txt", "tutorial.txt"}) FileSystem::RemoveInterruptedWrite(folder.File(name));
    EXPECT_EQ(Listing(folder.path()),
              (std::set<std::string>{"jsonData.txt", "settings.json.tmp", "notes.tmp", "photo.png.tmp", "tutorial.txt.tmp"}));
    EXPECT_EQ(LogLinesWith({"[info] removed " + folder.File("jsonData.txt.tmp"), "interrupted write"}).size(), 1u);
}

TEST_F(FileSystemTest, ReadTakesOnlyRegularFilesOfASaneSizeAndSaysWhyNot) {
    using Fault = tessellon::engine::FileText::Fault;
    ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("save.txt"), "{}"));
    ASSERT_TRUE(FileSystem::CreateFolders(folder.File("folder")));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);  // nobody writes: opening it must not wait
    // The link is followed and judged by what it points to. Reading /dev/zero would never come to
    // an end, so the kind of file has to be checked before its content.
    std::filesystem::create_symlink("/dev/zero", folder.File("zeros"));
    ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("huge.txt"), ""));
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(folder.File("huge.txt"), FileSystem::largestFile + 1);  // sparse: costs nothing
    struct Case {
        const char* name;
        Fault fault;
        const char* problem;
    };
    const Case cases[] = {
        {"save.txt", Fault::None, ""},
        {"missing.txt", Fault::Missing, ""},
        {"folder", Fault::NotAFile, "it is a folder"},
        {"fifo", Fault::NotAFile, "it is a fifo"},
        {"zeros", Fault::NotAFile, "it is a device"},
        {"huge.txt", Fault::TooLarge, "larger than 64 MB"},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        const tessellon::engine::FileText file = FileSystem::Read(path);
        EXPECT_EQ(file.fault, c.fault);
        // An empty expected problem is found in any string, so the first two rows check only the
        // fault.
        EXPECT_NE(file.problem.find(c.problem), std::string::npos) << file.problem;
        // A refused file must give no text at all, not a part of it. The size on disk is asked for
        // only when the read succeeded, as file_size throws for a missing file.
        EXPECT_EQ(file.text.size(), c.fault == Fault::None ? std::filesystem::file_size(path) : 0u);
        EXPECT_EQ(FileSystem::ReadText(path).has_value(), c.fault == Fault::None);
        const bool logged = !LogLinesWith({"[warning] cannot read " + path + ": ", c.problem}).empty();
        // A missing file is an ordinary answer and stays out of the log; every other fault in the
        // table is logged with its reason.
        EXPECT_EQ(logged, c.fault != Fault::None && c.fault != Fault::Missing) << LogText();
    }
    tessellon::engine::FileText outOfReach;
    {
        // The limit lasts only for the one read, since opening any file, the log for instance,
        // needs a descriptor too.
        tessellon::testing::NoMoreOpenFiles limit;
        outOfReach = FileSystem::Read(folder.File("save.txt"));
    }
    EXPECT_EQ(outOfReach.fault, Fault::Unreadable);
    // The file itself is fine, so the problem must carry the system's own reason and the fault
    // must not be Missing, which callers could take for a first start.
    EXPECT_EQ(outOfReach.problem, std::strerror(EMFILE));
}

}  // namespace
