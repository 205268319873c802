#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

// Reads the members of one object of a community answer by the records' strict rules: a
// required member must be there with its kind; any member present with the wrong kind fails the
// record; absent and null give the fallback the caller preset. Timestamps parse leniently
// unless told otherwise. Only the first failure is kept. A short-lived value on the caller's
// stack; any thread.
class CommunityFieldReader {
public:
    // `where` names the object in the failure text ("publication", "user").
    CommunityFieldReader(const Json& object, QString where);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void requiredText(const char* key, QString& target);
    void text(const char* key, QString& target);
    void optionalText(const char* key, std::optional<QString>& target);
    void integer(const char* key, qint64& target);
    void real(const char* key, double& target);
    void flag(const char* key, bool& target);
    // A text that does not parse keeps the preset value; another kind fails.
    void timestamp(const char* key, QDateTime& target);
    // Present, a text and parsable, or the record fails.
    void requiredTimestamp(const char* key, QDateTime& target);
    // Read for their kind only.
    void checkText(const char* key);
    void checkInteger(const char* key);
    void checkNumber(const char* key);
    void checkFlag(const char* key);
    // An array (or absent or null) whose elements are all objects.
    void checkObjectArray(const char* key);

private:
    void fail(const char* key, const char* why);

    const Json& m_object;
    QString m_where;
    QString m_error;
};

} // namespace quillmere
