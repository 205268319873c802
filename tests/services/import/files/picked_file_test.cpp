// A picked file is read only when it is a regular file within the cap: a device, a pipe or a
// folder never fills memory or blocks, and a file over the cap is refused whole.
#include <gtest/gtest.h>

#include "services/import/files/picked_file.h"
#include "support/temp_dir.h"

#include <QFile>

#include <functional>
#include <sys/stat.h>

using namespace quillmere;
using namespace quillmere::test;

namespace picked_file_test {

// Runs a table of cases through PickedFile::read with a cap of 64 bytes. For each case a fresh
// temporary folder is made, the case's function puts its entry there and returns the path, and the
// outcome is compared with the case's flag. A refused case must also come back with no bytes.
TEST(PickedFile, ReadsOnlyARegularFileWithinTheCap)
{
    struct Case {
        const char* name;
        std::function<QString(const TempDir&)> make;
        bool read;
    };
    const Case cases[] = {
        {"a small file", [](const TempDir& d) { return d.write(QStringLiteral("soup.txt"), "1 onion\n"); }, true},
        {"a file at the cap", [](const TempDir& d) { return d.write(QStringLiteral("cap.txt"), QByteArray(64, 'x')); },
         true},
        {"a file one byte over the cap",
         [](const TempDir& d) { return d.write(QStringLiteral("over.txt"), QByteArray(65, 'x')); }, false},
        {"a link to a regular file",
         [](const TempDir& d) {
             // The path handed over is the link's own, so what counts is the type of the file it
             // leads to.
             const QString target = d.write(QStringLiteral("real.txt"), "1 leek\n");
             QFile::link(target, d.filePath(QStringLiteral("link.txt")));
             return d.filePath(QStringLiteral("link.txt"));
         },
         true},
        {"a link to an endless device",
         [](const TempDir& d) {
             // The device never reports an end, so a reader that followed the link and read on to
             // the end would not return.
             QFile::link(QStringLiteral("/dev/zero"), d.filePath(QStringLiteral("zero.txt")));
             return d.filePath(QStringLiteral("zero.txt"));
         },
         false},
        {"a pipe nobody writes to",
         [](const TempDir& d) {
             const QString path = d.filePath(QStringLiteral("pipe.txt"));
             // Opening a pipe for reading normally waits for a writer, and none comes here, so the
             // test finishes only if the read avoids that wait.
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         false},
        {"a folder", [](const TempDir& d) { return d.path(); }, false},
        {"nothing there", [](const TempDir& d) { return d.filePath(QStringLiteral("gone.txt")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const PickedFileBytes picked = PickedFile::read(c.make(dir), 64);
        EXPECT_EQ(picked.ok(), c.read) << picked.error.toStdString();
        if (!c.read)
            EXPECT_TRUE(picked.bytes.isEmpty());
    }
}

} // namespace picked_file_test
