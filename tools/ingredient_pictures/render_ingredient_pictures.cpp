// Draws the ingredient pictures under assets/ingredients/: each a small tile in its aisle's tint
// with the ingredient's emoji from the system's colour emoji font. Run by hand when
// pictures.txt changes (see CMakeLists.txt); the PNG files it writes are committed, so the build
// needs no font.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kSize = 64;
constexpr int kEmojiPixels = 40;

QImage drawTile(const QString& emoji, const QColor& tint)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 14, 14);
    painter.fillPath(tile, tint);
    painter.setPen(tint.darker(112));
    painter.drawPath(tile);

    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(kEmojiPixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, emoji);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s pictures.txt output-folder\n", argv[0]);
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QTextStream in(&list);
    int written = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 3) {
            std::fprintf(stderr, "bad line: %s\n", qPrintable(line));
            return 1;
        }
        const QString path = out.filePath(fields.at(0) + QStringLiteral(".png"));
        if (!drawTile(fields.at(1), QColor(fields.at(2))).save(path, "PNG", 0)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    std::printf("%d pictures\n", written);
    return 0;
}
