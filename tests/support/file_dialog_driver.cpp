#include "support/file_dialog_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace quillmere::test {

FileDialogDriver::FileDialogDriver(QString path)
    : m_path(std::move(path))
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &FileDialogDriver::look);
    m_timer.start();
}

void FileDialogDriver::look()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (!dialog || !dialog->isVisible())
            continue;
        m_timer.stop();
        m_answered = true;
        m_nameFilters = dialog->nameFilters();
        m_windowModal = dialog->isModal();
        m_size = dialog->size();
        if (m_path.isEmpty()) {
            dialog->reject();
        } else {
            // The folder first: a dialog opens where the last one was left, and a name it cannot
            // find there would raise a warning box that waits for a click.
            const QFileInfo file(m_path);
            dialog->setDirectory(file.absolutePath());
            dialog->selectFile(file.fileName());
            // QFileDialog hides accept(); it runs through QDialog's public one.
            static_cast<QDialog*>(dialog)->accept();
        }
        return;
    }
}

} // namespace quillmere::test
