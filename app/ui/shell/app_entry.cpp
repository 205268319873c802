#include "ui/shell/app_entry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace quillmere {

int runApp(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    application.setQuitOnLastWindowClosed(true);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.setMinimumSize(940, 640);
    window.resize(1280, 840);
    window.show();
    return application.exec();
}

} // namespace quillmere
