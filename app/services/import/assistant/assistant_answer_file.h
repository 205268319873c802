#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The text of an answer file, or why it could not be read (the reader's own words, without
// any prefix).
struct [[nodiscard]] AnswerFileText {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads an assistant answer the user saved as a file (".json" or ".txt"): the whole file as
// strict UTF-8, on a worker so a large file does not stall the window. Bytes that are not UTF-8
// are an error rather than replacement characters, since a replaced character could land in a
// recipe unnoticed. Stateless; called from the UI thread.
class AssistantAnswerFile {
public:
    static QCoro::Task<AnswerFileText> read(QString path);
    // The same, on the calling thread.
    static AnswerFileText readNow(const QString& path);
};

} // namespace quillmere
