#pragma once

#include <QString>

#include <stdexcept>

namespace quillmere {

// A restore that stopped before any write, with the whole sentence the user reads ("Invalid
// backup: missing data.json", "Error reading file: ..."). Thrown by the reading steps and turned
// into the ImportResult by ExportImportService.
class RestoreError final : public std::runtime_error {
public:
    explicit RestoreError(const QString& userText) : std::runtime_error(userText.toStdString()), m_text(userText) {}
    const QString& userText() const { return m_text; }

private:
    QString m_text;
};

} // namespace quillmere
