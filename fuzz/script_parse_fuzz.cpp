// The script parser on any line: it answers a command or a reason and never crashes; a wait it
// accepts is finite and at most ScriptDriver::longestWait; and an accepted command, written back
// as a line, parses to the same command.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "fuzz_support.h"
#include "scene/script_driver.h"

namespace {

using tessellon::ScriptCommand;
using tessellon::ScriptDriver;
using Kind = ScriptCommand::Kind;

std::string Number(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", seconds);
    return text;
}

std::string Written(const ScriptCommand& c) {
    const std::string onOff = c.on ? " on" : " off";
    switch (c.kind) {
        case Kind::Nothing: return "";
        case Kind::Tap: return "tap " + std::to_string(c.i) + " " + std::to_string(c.j);
        case Kind::Field: return "field " + c.name;
        case Kind::Click: return "click " + c.name;
        case Kind::Back: return "back";
        case Kind::Wait: return "wait " + Number(c.seconds);
        case Kind::Settle: return "settle";
        case Kind::Pause: return "pause" + onOff;
        case Kind::Focus: return "focus" + onOff;
        case Kind::Key: return "key " + c.name;
        case Kind::Screenshot: return "screenshot " + c.name;
        case Kind::Dump: return "dump " + c.name;
        case Kind::Quit: return "quit";
    }
    std::abort();  // a kind this target does not know yet
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessellon::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = ScriptDriver::Parse(std::string(reinterpret_cast<const char*>(data), size));
    const ScriptCommand* command = std::get_if<ScriptCommand>(&parsed);
    if (!command) {
        if (std::get<std::string>(parsed).empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (command->kind == Kind::Wait && !(std::isfinite(command->seconds) && command->seconds >= 0 &&
                                         command->seconds <= ScriptDriver::longestWait))
        std::abort();
    const auto again = ScriptDriver::Parse(Written(*command));
    const ScriptCommand* same = std::get_if<ScriptCommand>(&again);
    if (!same || !(*same == *command)) std::abort();
    return 0;
}
