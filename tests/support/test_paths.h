#pragma once

#include "support/temp_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace quillmere::test {

// Points every QStandardPaths location of the process (documents, app data, config, cache,
// home) at a private temporary folder for the life of one test, and puts everything back after.
// It changes the process environment, so make it at the start of a test on the main thread,
// before any worker runs. QSettings caches its folders on first use: make this before that.
class TestPaths {
public:
    TestPaths();
    ~TestPaths();
    TestPaths(const TestPaths&) = delete;
    TestPaths& operator=(const TestPaths&) = delete;

    QString root() const { return m_dir.path(); }
    // The documents folder the app keeps its database and pictures in, created.
    QString documentsPath() const;

private:
    TempDir m_dir;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
    bool m_savedTestMode = false;
};

} // namespace quillmere::test
