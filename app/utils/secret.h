#pragma once

#include <QDebug>
#include <QString>

namespace quillmere {

// Holds a sign-in token, grocery token or password so that it cannot reach a log by accident:
// it has no conversion to text, streams into QDebug as "[redacted]", and its value is read only
// through reveal() at the one place that sends or stores it. A plain value, safe on any thread.
class Secret {
public:
    Secret() = default;
    explicit Secret(QString value) : m_value(std::move(value)) {}

    const QString& reveal() const { return m_value; }
    bool isEmpty() const { return m_value.isEmpty(); }
    bool operator==(const Secret& other) const = default;

private:
    QString m_value;
};

inline QDebug operator<<(QDebug debug, const Secret&)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << "[redacted]";
    return debug;
}

} // namespace quillmere
