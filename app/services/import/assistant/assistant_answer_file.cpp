#include "services/import/assistant/assistant_answer_file.h"

#include <QFile>
#include <QFileInfo>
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
    // Opening a folder succeeds on Linux and reading it then fails without a useful message.
    if (QFileInfo(path).isDir())
        return {{}, QStringLiteral("%1 is a folder, not a file").arg(QFileInfo(path).fileName())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {{}, QStringLiteral("The file is not UTF-8 text")};
    return {std::move(text), {}};
}

} // namespace quillmere
