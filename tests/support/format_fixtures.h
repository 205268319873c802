#pragma once

#include <QByteArray>
#include <QString>

namespace quillmere::test {

// A file of the shared fixtures' formats/ folder, read in place. A missing file fails the
// calling test by its name (and gives empty bytes), so a lost fixture never passes silently.
QByteArray formatFixture(const QString& relativePath);

} // namespace quillmere::test
