#pragma once

#include <QString>

#include <stdexcept>

namespace quillmere {

// An export or backup that could not be finished, with the sentence the user reads (English, as
// the service's status lines are). Database failures reach the caller as DatabaseError instead.
class ExportError final : public std::runtime_error {
public:
    explicit ExportError(const QString& userText)
        : std::runtime_error(userText.toStdString()), m_text(userText)
    {
    }
    const QString& userText() const { return m_text; }

private:
    QString m_text;
};

} // namespace quillmere
