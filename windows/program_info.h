// Facts about the program that several windows show: its name, the title of
// the application object, the main window's caption, the version and the web
// address named in the export header, the help and the about window.
#pragma once

namespace quelmo::windows {

inline constexpr const char* kProgramName = "Quelmo";
// The application's title: taskbar text and caption of the default error box.
inline constexpr const char* kApplicationTitle = "Quelmo";
inline constexpr const char* kMainCaption = "Quelmo v 1.2";
inline constexpr const char* kVersion = "1.2";
inline constexpr const char* kWebAddress = "http://quelmo.example.org";

}  // namespace quelmo::windows
