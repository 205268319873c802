#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace quillmere::test {

// Answers the next file dialog that opens, as a user would: picks the file, or cancels when the
// path is empty. It looks for the dialog while the event loop runs, so the code under test
// must open it without blocking. Records what the dialog offered. UI thread.
class FileDialogDriver final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileDialogDriver)

public:
    explicit FileDialogDriver(QString path);

    bool answered() const { return m_answered; }
    const QStringList& nameFilters() const { return m_nameFilters; }
    bool wasWindowModal() const { return m_windowModal; }
    QSize size() const { return m_size; }

private:
    void look();

    QString m_path;
    QTimer m_timer;
    bool m_answered = false;
    bool m_windowModal = false;
    QStringList m_nameFilters;
    QSize m_size;
};

} // namespace quillmere::test
