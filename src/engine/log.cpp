/*
 * Writes each line with its level to stderr and to an optional log file, and keeps the error count
 * and the last error. Info, Warning and Error all go through Write, which reads the file-wide
 * state without a lock.
 */
#include "engine/log.h"

#include <cstdio>

namespace tessellon::engine {
namespace {
FILE* logFile = nullptr;
bool quiet = false;
int errors = 0;
std::string lastErrorLine;
}  // namespace

void Log::Info(std::string_view line) { Write("info", line); }
void Log::Warning(std::string_view line) { Write("warning", line); }
void Log::Error(std::string_view line) {
    ++errors;
    lastErrorLine = line;
    Write("error", line);
}

int Log::errorCount() { return errors; }
const std::string& Log::lastError() { return lastErrorLine; }

void Log::OpenFile(const std::string& path) {
    CloseFile();
    logFile = std::fopen(path.c_str(), "a");
    // The file is null here, so this warning can reach stderr only.
    if (!logFile) Warning("cannot open the log file " + path);
}

void Log::CloseFile() {
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void Log::SetQuiet(bool q) { quiet = q; }

void Log::Write(std::string_view level, std::string_view line) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    if (!quiet) std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(line.size()), line.data());
    if (logFile) {
        std::fprintf(logFile, "[%.*s] %.*s\n", int(level.size()), level.data(), int(line.size()), line.data());
        std::fflush(logFile);
    }
}

}  // namespace tessellon::engine
