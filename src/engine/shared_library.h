#pragma once
// A library of the platform opened when it is first needed rather than when the program starts:
// the first window does not wait for the sound and picture libraries, nor for the dozens of codec
// libraries they bring along. It stays loaded for the rest of the run.
#include <initializer_list>
#include <string>

namespace tessellon::engine {

class SharedLibrary {
public:
    // Tries the names in order; the first that opens is kept. One that opens none says so in the log.
    SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Points f at the function of that name, or at null (logged) when the library or the function
    // is missing.
    template <class F>
    void Bind(F*& f, const char* name) const {
        f = reinterpret_cast<F*>(Address(name));
    }

private:
    void* Address(const char* name) const;
    void* handle_ = nullptr;
    std::string name_;
};

}  // namespace tessellon::engine
