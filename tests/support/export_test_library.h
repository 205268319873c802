#pragma once

#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "services/backup/export_import_service.h"
#include "support/scoped_local_zone.h"
#include "support/test_database.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace quillmere::test {

// The export tests' library: the fixture rows over a fresh library file, its pictures under the
// documents folder's images/, a fixed zone and clock (2025-03-05 21:30:00.250 in New York, which
// is already the 6th in UTC), and stand-ins for the save dialog and the share sheet.
class ExportTestLibrary {
public:
    static constexpr qint64 kNowMs = 1741228200250;

    // With the fixture's rows and pictures, or a library as a first start leaves it.
    enum class Contents { Fixture, Empty };
    explicit ExportTestLibrary(Contents contents = Contents::Fixture);

    QString documents() const { return m_db.dir().path(); }
    AppDatabase& db() { return m_db.db(); }
    RawSqlite raw() const { return m_db.raw(); }
    PreferenceStore& preferences() { return m_preferences; }
    ExportImportService service();

    // Writes a file with the given bytes (folders made as needed) and returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    static QByteArray picture(const char* kind, const char* tag);

    // What the save dialog answers: a path, or none for a cancel.
    std::optional<QString> saveAnswer;
    // What the open dialog answers: a path, or none for a cancel; the extensions it offered.
    std::optional<QString> pickAnswer;
    QStringList pickExtensions;
    // What the share sheet answers ("saved", "shared", "dismissed"), or an error when empty.
    QString shareAnswer = QStringLiteral("saved");
    // Seen when the share sheet was asked: the path, whether it existed, its folder's permissions.
    QString sharedPath;
    bool sharedExisted = false;
    QFileDevice::Permissions sharedFolderPermissions;
    QString saveTitle;
    QString saveSuggestedName;
    // Run while the share sheet is open, with the shared path.
    std::function<void(const QString&)> whileSharing;

private:
    void installPlugins();

    ScopedLocalZone m_zone{"America/New_York"};
    TestDatabase m_db;
    PreferenceStore m_preferences;
    PluginRegistry m_plugins;
};

// The document's text with the documents folder written as "@DOCS".
QByteArray withPlaceholder(const QByteArray& text, const QString& documents);

} // namespace quillmere::test
