#include "ui/shell/app_entry.h"

#include "providers/app_context.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace quillmere {

int runApp(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    application.setQuitOnLastWindowClosed(true);

    // The one context of the process; everything below gets it by reference.
    AppContext context(AppContext::desktopPlatform());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.setMinimumSize(940, 640);
    window.resize(1280, 840);
    window.show();
    return application.exec();
}

} // namespace quillmere
