#pragma once

namespace ortolan::cli {

// The commands that draw (render, analyze -o) live in a module of their own,
// so that every other command starts on Qt Core alone: Qt Gui and its
// libraries are loaded only when a picture is asked for. The module lies in
// the program's module folder (PREFIX/lib/ortolan when installed), else
// beside the executable.
inline constexpr const char* kDrawingModuleFile = "libortolan-clidraw.so";
// int OrtolanCliDraw(int argc, char* argv[]): runs the command of argv[1],
// making its own application object (fonts need a GUI application).
inline constexpr const char* kDrawingModuleEntry = "OrtolanCliDraw";

// True when the command line asks for a picture: "render", or "analyze"
// with "-o". An option's value that reads "-o" also counts; the module runs
// every command the same way, so that only costs the start-up.
bool NeedsDrawingModule(int argc, char* argv[]);

// Loads the module and hands the command line over; without the module the
// picture cannot be written (exit status 1, and a message naming the file).
int RunDrawingModule(int argc, char* argv[]);

} // namespace ortolan::cli
