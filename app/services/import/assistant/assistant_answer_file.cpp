/*
 * Reads a picked file's bytes and decodes them strictly; read runs readNow on a thread pool thread
 * and resumes with its result.
 */
#include "services/import/assistant/assistant_answer_file.h"

#include "services/import/files/picked_file.h"

#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

QCoro::Task<AnswerFileText> AssistantAnswerFile::read(QString path)
{
    QFuture<AnswerFileText> reading = QtConcurrent::run([path] { return readNow(path); });
    co_return co_await reading;
}

AnswerFileText AssistantAnswerFile::readNow(const QString& path)
{
    PickedFileBytes picked = PickedFile::read(path, PickedFile::kTextCap);
    if (!picked.ok())
        return {{}, picked.error};
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(picked.bytes);
    // The error state is known only after decoding, since decode itself puts in replacement
    // characters and goes on.
    if (decoder.hasError())
        return {{}, QStringLiteral("The file is not UTF-8 text")};
    return {std::move(text), {}};
}

} // namespace quillmere
