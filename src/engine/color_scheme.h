#pragma once
// The desktop's preference between light and dark, where it can be read: first the freedesktop
// settings portal (org.freedesktop.appearance color-scheme, over the session's D-Bus, with libdbus
// opened when first needed), then GNOME's setting (`gsettings get org.gnome.desktop.interface
// color-scheme`, started with its arguments as they are, never through a shell, and given half a
// second). In the browser it is the page's prefers-color-scheme. Nothing is read headless: a
// headless run has no desktop, so its pictures are the same on every machine.
#include <cstdint>
#include <string_view>

namespace tessellon::engine {

class ColorScheme {
public:
    enum class Preference { NONE, DARK, LIGHT };

    // Asks the desktop (each time: the caller keeps the answer), or takes the answer to the
    // question asked ahead. NONE when nothing could be read, headless, or when the desktop prefers
    // neither.
    static Preference Read();
    // Starts the question now, for the next Read: gsettings answers while SDL starts and the window
    // opens, instead of the first frame waiting for it. Nothing headless.
    static void AskAhead();
    // A question asked ahead that no Read took (the look does not follow the desktop): its program
    // is ended and reaped.
    static void Abandon();
    // The portal's answer: 1 prefers dark, 2 prefers light, anything else neither.
    static Preference FromPortal(uint32_t value) {
        return value == 1 ? Preference::DARK : value == 2 ? Preference::LIGHT : Preference::NONE;
    }
    // gsettings' answer, such as 'prefer-dark' with its quotes and line end.
    static Preference FromGsettings(std::string_view text) {
        if (text.find("'prefer-dark'") != std::string_view::npos) return Preference::DARK;
        if (text.find("'prefer-light'") != std::string_view::npos) return Preference::LIGHT;
        return Preference::NONE;
    }
    static const char* Name(Preference preference) {
        return preference == Preference::DARK ? "dark" : preference == Preference::LIGHT ? "light" : "none";
    }

    // The two ways Read asks, each NONE when it gets no answer: the portal on the session's bus
    // ($DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus; none is started), and the gsettings
    // program found on PATH.
    static Preference ReadPortal();
    static Preference ReadGsettings();

private:
    // gsettings started, its output on a pipe; it has until the deadline to answer.
    struct Asked {
        int pid = 0, output = -1;
        int64_t deadlineMs = 0;  // steady clock
    };
    // The question asked ahead: the portal's answer, or gsettings answering.
    struct Question {
        bool asked = false;
        Preference portal = Preference::NONE;
        Asked gsettings;
    };
    static Question ahead_;
    static Asked StartGsettings();
    static Preference FinishGsettings(Asked asked);
};

}  // namespace tessellon::engine
