#pragma once
// Info, warning and error lines to stderr and, once a data folder is known, to its log file.
#include <string>
#include <string_view>

namespace tessellon::engine {

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Opens (appending) the log file; lines written before go to stderr only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Quiet mode keeps lines out of stderr (tests that provoke errors on purpose).
    static void SetQuiet(bool quiet);
    // Error lines written since the start (soak runs check that none was).
    static int errorCount();
    static const std::string& lastError();  // the text of the last error line ("" before the first)

private:
    static void Write(std::string_view level, std::string_view line);
};

}  // namespace tessellon::engine
