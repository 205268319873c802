#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Readable failure messages for values read back from preference files.
void PrintTo(const QVariant& value, std::ostream* os);

namespace quillmere::test {

// What a preference file holds on disk for a key, read from a fresh copy of the file so that no
// in-process cache of an earlier reader can answer: a text, a list of texts, or an invalid value
// when the key is absent.
QVariant storedOnDisk(const QString& preferenceFile, const QString& key);
// A copy of the file at a new path, as the next launch of the app would find it.
QString copyAsNextLaunch(const QString& preferenceFile);
// A path where no preference file can be written: its folder would have to be made inside a
// plain file. Removing that file (`blockerOf`) makes the path writable again.
QString unwritablePreferencePath(const QString& folder);
QString blockerOf(const QString& unwritablePath);

} // namespace quillmere::test
