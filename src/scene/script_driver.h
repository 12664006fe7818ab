#pragma once
// Drives the game through its real input path from a script, one command a line ('#' starts a
// comment): tap I J, click NAME, field SHAPE, back, wait SECONDS, settle, pause on|off,
// focus on|off, key [Shift+][Ctrl+][Alt+]NAME (an SDL key name, spaces allowed), screenshot FILE,
// dump FILE, quit.
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

namespace tessellon::engine {
class LineReader;
class Runtime;
}

namespace tessellon {

// One script line as parsed: the command and its arguments.
struct ScriptCommand {
    enum class Kind { Nothing, Tap, Field, Click, Back, Wait, Settle, Pause, Focus, Key, Screenshot, Dump, Quit };
    Kind kind = Kind::Nothing;  // Nothing: a blank or comment line
    int i = 0, j = 0;           // tap; key: i the SDL key code
    std::string name;           // field: the shape; click: the object; key: as written; screenshot, dump: the file
    double seconds = 0;         // wait
    bool on = false;            // pause, focus
    int modifiers = 0;          // key: the SDL modifiers held (KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT)
    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

class ScriptDriver {
public:
    // The longest wait a script may ask for, in seconds of game time.
    static constexpr double longestWait = 3600;

    explicit ScriptDriver(engine::Runtime& runtime) : runtime_(runtime) {}

    // The command of one line, or the reason the line is not one. Touches nothing.
    static std::variant<ScriptCommand, std::string> Parse(const std::string& line);
    // Runs one line; returns the reason when it fails. Blank and comment lines do nothing.
    std::optional<std::string> Execute(const std::string& line);
    std::optional<std::string> Execute(const ScriptCommand& command);
    // A script file: stops at the first bad line (one longer than LineReader::longestLine among
    // them), reporting "line N: reason". Returns success; a stop signal ends it as its end does.
    bool RunFile(const std::string& path, std::ostream& errors);
    // Commands as they are typed on fd; each answered with "ok" or "error: reason". Ends at end of
    // input, on a stop signal or when the game quits.
    void RunInteractive(int fd, std::ostream& out);

    // Runs frames until no move, merge or batch is under way and no one-pass tween plays (at most
    // 60 s of game time). Returns whether the game settled.
    bool Settle();
    // No move, merge or batch is under way (nor any routine of the board: the pause before a batch,
    // the count-ups) and no one-pass tween plays.
    static bool Settled();
    bool quit() const;

private:
    std::optional<std::string> Tap(int i, int j);
    std::optional<std::string> Click(const std::string& name);
    bool RunLines(engine::LineReader& in, const std::string& path, std::ostream& errors);
    void RunSeconds(double seconds);
    void Step();

    engine::Runtime& runtime_;
};

}  // namespace tessellon
