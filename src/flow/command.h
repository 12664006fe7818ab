#pragma once
// An action kept so that it can be carried out (or undone) later.
namespace tessellon {

class Command {
public:
    virtual ~Command() = default;
    virtual void Execute() = 0;
};

}  // namespace tessellon
