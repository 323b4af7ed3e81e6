#pragma once

#include <QString>

// The loaders' check of a chosen file, right after the file dialog.

// True when the file name ends in "." + ext (case ignored); otherwise shows the warning
// "Unrecognized file. You must load a file with the following extention: " + ext and returns false.
bool CheckFileExtention(const QString& fileName, const QString& ext);

// A project file for the link import: ".plpf" or ".plbs" (case ignored) passes silently; any other
// file gets the warning for "plpf", then the one for "plbs", and fails.
bool CheckLinkProjectExtension(const QString& fileName);
