#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace quillmere::test {

// Runs a test in a fixed local time zone so daylight-saving cases mean the same everywhere;
// the earlier zone comes back when it goes out of scope.
class ScopedLocalZone {
public:
    explicit ScopedLocalZone(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedLocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedLocalZone(const ScopedLocalZone&) = delete;
    ScopedLocalZone& operator=(const ScopedLocalZone&) = delete;

private:
    QByteArray m_old;
    bool m_had = false;
};

} // namespace quillmere::test
