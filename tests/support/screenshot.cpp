#include "support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace quillmere::test {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget)
        return {};
    const QString dir = QStringLiteral(QUILLMERE_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QPixmap pixmap = widget->grab();
    return pixmap.save(path, "PNG") ? path : QString();
}

} // namespace quillmere::test
