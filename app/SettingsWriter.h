// The writes of the settings file, run one after another on a thread of their own, so that
// the disk's sync never holds up the window. Each write replaces the file in one step
// (QSettings writes a temporary file and renames it), so a reader sees the old file or the
// new one, never half of one.
#pragma once

#include <functional>

namespace SettingsWriter {

// Runs `write` on the writer's thread after every write posted before it.
void Post(std::function<void()> write);
// Returns once every write posted so far has run: before the file is read again, and
// before what a write refers to goes away.
void Flush();

}  // namespace SettingsWriter
