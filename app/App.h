#pragma once
// The ironhaul application: command line, platform choice and the main loop.
namespace app {
// Runs the game; returns the process exit code (2 for a bad option or input script).
int Run(int argc, char** argv);
}  // namespace app
