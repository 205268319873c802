/*
 * Grabs a widget into a pixmap and saves that as a PNG, answering a null widget with an empty
 * path.
 */
#include "support/screenshot.h"

#include "support/data_paths.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace quillmere::test {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget)
        return {};
    const QString dir = binaryDir() + QStringLiteral("/screenshots");
    // Saving creates no folders, so the directory must exist first; an existing one is fine.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QPixmap pixmap = widget->grab();
    return pixmap.save(path, "PNG") ? path : QString();
}

} // namespace quillmere::test
