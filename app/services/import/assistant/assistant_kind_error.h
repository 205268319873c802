#pragma once

#include <QString>

#include <exception>

namespace quillmere {

// A value of the wrong kind in an assistant answer (a number where a title belongs, a links
// entry that is no list). Thrown only inside the assistant import's own code, so a worker job
// rolls its transaction back; the service turns it into a result's error text.
class AssistantKindError : public std::exception {
public:
    explicit AssistantKindError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace quillmere
