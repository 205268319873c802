/*
 * Crops a picture with Python's Pillow in a child process and hands the result back as a QImage.
 * The probe and the crop start the same interpreter, so a successful probe speaks for the one the
 * crop will use. The picture is loaded into memory before the temporary folder goes away on
 * return.
 */
#include "support/pillow_oracle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace quillmere::test {

namespace {

// Debian's interpreter, where python3-pil installs; a python3 earlier on the path may lack it.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace

bool pillowAvailable()
{
    QProcess probe;
    probe.start(python(), {QStringLiteral("-c"), QStringLiteral("import PIL")});
    // A failed import makes Python exit with a non-zero code, so an interpreter without Pillow
    // counts as unavailable.
    return probe.waitForFinished(20'000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

std::optional<QImage> pillowCrop(const QString& path, const QRect& rect)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("crop.png"));
    // Pillow's box takes right and bottom edges rather than a size: a rect at 10,20 of 30x40
    // becomes (10, 20, 40, 60).
    const QString script = QStringLiteral(
        "import sys\n"
        "from PIL import Image, ImageOps\n"
        "im = ImageOps.exif_transpose(Image.open(sys.argv[1])).convert('RGB')\n"
        "x, y, w, h = map(int, sys.argv[2:6])\n"
        "im.crop((x, y, x + w, y + h)).save(sys.argv[6])\n");
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), script, path, QString::number(rect.x()), QString::number(rect.y()),
                                QString::number(rect.width()), QString::number(rect.height()), out});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        ADD_FAILURE() << "Pillow failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    QImage image(out);
    if (image.isNull()) {
        ADD_FAILURE() << "Pillow wrote no picture";
        return std::nullopt;
    }
    return image;
}

} // namespace quillmere::test
