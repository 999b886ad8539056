#pragma once

#include <QString>

// Small services of the running system for the rest of the program.

// True when a process with that id runs (also one of another user).
bool checkIfProcessWithIdIsRunning(unsigned int pid);

// True when the file system that holds the running executable is mounted
// read-only (statvfs's ST_RDONLY).
bool checkVolumeReadOnlyForAppExecutableURL();
// The same for the file system that holds a path; false when it cannot be
// told.
bool isVolumeReadOnly(const QString& path);

// True when the file system of the running executable is known to tell
// names apart by case; false also when it cannot say.
bool checkVolumeCaseSensitiveForAppExecutableURL();

// The device pixel ratio of the primary screen; 0.0 without one.
double backingScaleFactor();

// Writes one line to the system log (syslog), secrets masked.
void systemLog(const QString& message);
