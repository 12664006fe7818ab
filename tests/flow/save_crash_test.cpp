// The save file survives the game being killed at any moment: after every kill it is there (once a
// save has finished), is JSON, and holds one whole generation of the saver's records, never older
// than the one seen before. The saver is tests/flow/save_loop_main.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/file_system.h"
#include "flow/field_type.h"
#include "flow/save_progress_manager.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

using namespace std::chrono_literals;

// The saver running on a folder; killed with SIGKILL at the end of its life at the latest.
class Saver {
public:
    explicit Saver(const std::string& folder) {
        pid_ = fork();
        if (pid_ == 0) {
            execl(SAVE_LOOP_PATH, SAVE_LOOP_PATH, folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Saver() { Kill(); }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    bool started() const { return pid_ > 0; }
    // True when the saver was still running, so that the kill is what ended it.
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
};

// The generation of a whole set of records, or -1 (with the failure reported) if the set is mixed,
// cut or incomplete.
int32_t WholeGeneration(const SaveProgressManager::Records& records) {
    const int32_t generation = records.empty() ? -1 : records.begin()->second->score;
    for (int k = 0; k < static_cast<int>(Shape::enumLength); ++k) {
        const char* name = ToString(static_cast<Shape>(k));
        auto found = records.find(name);
        if (found == records.end()) {
            ADD_FAILURE() << "no record for " << name;
            return -1;
        }
        const SaveProgress& r = *found->second;
        bool whole = r.score == generation && r.topScore == static_cast<int32_t>(r.cells.size()) &&
                     r.nextCells == std::vector<int32_t>{generation, generation, generation};
        for (size_t c = 0; c < r.cells.size(); ++c)
            whole = whole && r.cells[c] == CellProperties(static_cast<int32_t>(c), generation, generation);
        if (!whole) {
            ADD_FAILURE() << name << " is not a whole record of generation " << generation;
            return -1;
        }
    }
    return generation;
}

bool WaitForFile(const std::string& path) {
    for (int tries = 0; tries < 500 && !engine::FileSystem::Exists(path); ++tries) std::this_thread::sleep_for(10ms);
    return engine::FileSystem::Exists(path);
}

TEST(SaveCrashTest, KilledAtRandomMomentsTheSaverAlwaysLeavesAWholeFile) {
    testing::TempFolder folder;
    const std::string path = folder.File("jsonData.txt");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(0, 30);
    constexpr int kKills = 20;
    int32_t lastGeneration = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        Saver saver(folder.path());
        ASSERT_TRUE(saver.started());
        if (round == 0) {
            ASSERT_TRUE(WaitForFile(path)) << "the saver never finished a save";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_TRUE(saver.Kill()) << "the saver ended before it was killed";

        const std::optional<std::string> text = engine::FileSystem::ReadText(path);
        ASSERT_TRUE(text.has_value()) << "the save file is gone";
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(!json.is_discarded() && json.is_object()) << "not a JSON object: " << text->substr(0, 200);
        SaveProgressManager::Records records;
        SaveProgressManager::DecodeText(*text, records);
        const int32_t generation = WholeGeneration(records);
        ASSERT_GE(generation, lastGeneration) << "the file went back to an older generation";
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0);
}

}  // namespace
}  // namespace tessellon
