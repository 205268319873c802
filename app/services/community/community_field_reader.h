#pragma once

#include "services/community/community_read.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
    void optionalInteger(const char* key, std::optional<qint64>& target);
    // Any number, truncated towards zero.
    void cutInteger(const char* key, qint64& target);
    void real(const char* key, double& target);
    void flag(const char* key, bool& target);
    // A text that does not parse keeps the preset value; another kind fails.
    void timestamp(const char* key, QDateTime& target);
    // Present, a text and parsable, or the record fails.
    void requiredTimestamp(const char* key, QDateTime& target);
    // A value of any kind kept as its text form (the number 4 becomes "4"); none when absent or null.
    void anyAsText(const char* key, std::optional<QString>& target);
    // An array (absent or null: empty) whose elements are kept as their text forms.
    void textList(const char* key, QStringList& target);
    // An object member (absent or null: an empty object); another kind fails.
    Json optionalObject(const char* key);
    // False, and the record fails, unless the member is an array.
    bool requireArray(const char* key);
    // An array (absent or null: empty) of objects, each read by `read` (a `fromJson`); the first
    // element that fails fails the record with its reason.
    template <typename T, typename Read>
    void objectList(const char* key, QList<T>& target, Read read)
    {
        const Json* list = member(key);
        if (!list || list->is_null())
            return;
        if (!list->is_array())
            return fail(key, "is not a list");
        QList<T> records;
        records.reserve(qsizetype(list->size()));
        for (const Json& element : *list) {
            if (!element.is_object())
                return fail(key, "holds an element that is not an object");
            CommunityRead<T> one = read(element);
            if (!one.record)
                return failWith(one.error);
            records.append(std::move(*one.record));
        }
        target = std::move(records);
    }
    // Read for their kind only.
    void checkText(const char* key);
    void checkInteger(const char* key);
    void checkNumber(const char* key);
    void checkFlag(const char* key);
    // An array (or absent or null) whose elements are all objects.
    void checkObjectArray(const char* key);

    // The text form of any JSON value: a string as it is, anything else as its JSON text.
    static QString textForm(const Json& value);

private:
    const Json* member(const char* key) const;
    void fail(const char* key, const char* why);
    void failWith(const QString& error);

    const Json& m_object;
    QString m_where;
    QString m_error;
};

} // namespace quillmere
