// The Quillmere program: opens the main window and hands control to the App library.
#include <QApplication>

#include "ui/shell/app_entry.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return quillmere::runApp(application);
}
