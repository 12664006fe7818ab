#pragma once
// What the player has done on each field over time: games played, their scores (the best, the
// median, the last ones for the chart), the highest value made, merges, top-value bursts,
// continuations and the time played. Kept in its own file ("statistics.json") with the saves'
// rules: written whole or not at all, a damaged file moved aside (its readable fields kept).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tessellon {

struct FieldStatistics {
    int32_t games = 0, merges = 0, explosions = 0, continuations = 0, highest = 0, best = 0;
    double seconds = 0;           // time played: a game on the board, not paused or over
    std::vector<int32_t> scores;  // each game's score, oldest first, the last kScoresKept of them
    int32_t Median() const;
};

class Statistics {
public:
    static constexpr size_t kScoresKept = 1000;
    static constexpr size_t kChartScores = 50;

    static std::string Path();
    // Reads the file (none: every field starts at 0). A file out of reach is left as it is and not
    // written in this run; a damaged one is moved aside and what could be read of it kept.
    void Load();
    bool Save();

    // A game ends on a full board. firstEnd: the first time for this game; a later end (after a
    // continuation) takes the game's new score and highest value instead of counting another game.
    void GameEnded(const std::string& field, int32_t score, int32_t highest, bool firstEnd);
    void Merged(const std::string& field);
    void Exploded(const std::string& field);
    void Continued(const std::string& field);
    // The clock of the time played runs while a game is on the board and playing.
    void Playing(const std::string& field, bool on, double now);

    const FieldStatistics& Of(const std::string& field) const;
    nlohmann::json Dump() const;

private:
    FieldStatistics& Field(const std::string& field);
    std::map<std::string, FieldStatistics> fields_;
    std::string playing_;  // the field whose clock runs, if any
    double since_ = 0;
    bool writable_ = true;
};

}  // namespace tessellon
