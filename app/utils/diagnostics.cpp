/*
 * Builds one redacted line from a tag and a detail, then hands it to the Qt category and to the
 * installed sinks. Folding comes before redaction, so the patterns see the finished line, tag
 * included. One mutex guards the sink map and the id counter; logLine holds it for the whole round
 * of sinks, so a guard destroyed on another thread waits until that round is over.
 */
#include "utils/diagnostics.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QRegularExpression>

#include <map>

namespace quillmere {

Q_LOGGING_CATEGORY(lcDiagnostics, "quillmere.diagnostics")

namespace {

// Recursive so that a sink may log itself; held while sinks run so that removal is final.
QRecursiveMutex& sinkMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

std::map<quint64, DiagnosticsSink>& sinks()
{
    static std::map<quint64, DiagnosticsSink> installed;
    return installed;
}

quint64 g_nextSinkId = 1;

} // namespace

QString redactSecrets(QStringView text)
{
    static const QRegularExpression bearer(QStringLiteral(R"re((\bBearer\s+)[^\s"',;]+)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Group 1 keeps the name and "=", so "?code=ab&x=1" becomes "?code=[redacted]&x=1". "code"
    // must be the whole name: "errorcode=5" stays.
    static const QRegularExpression field(
        QStringLiteral(R"re(((?:^|[?&\s;,])(?:[\w.\-]*(?:token|password|secret)[\w.\-]*|code)=)[^&\s"',;]*)re"),
        QRegularExpression::CaseInsensitiveOption);
    // The value part steps over backslash pairs, so an escaped quote inside a secret does not end
    // the match early.
    static const QRegularExpression member(
        QStringLiteral(R"re(("[^"]*(?:token|password|secret)[^"]*"\s*:\s*)"(?:[^"\\]|\\.)*")re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text.toString();
    result.replace(bearer, QStringLiteral("\\1[redacted]"));
    result.replace(field, QStringLiteral("\\1[redacted]"));
    result.replace(member, QStringLiteral("\\1\"[redacted]\""));
    return result;
}

QString formatLogLine(QStringView tag, QStringView detail)
{
    QString folded;
    folded.reserve(detail.size());
    for (qsizetype i = 0; i < detail.size(); ++i) {
        const char16_t c = detail[i].unicode();
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029' ||
            c == u'\u0085';
        if (!lineBreak) {
            folded.append(detail[i]);
            continue;
        }
        // Takes "\r\n" as one break, so "a\r\nb" gives "a | b".
        if (c == u'\r' && i + 1 < detail.size() && detail[i + 1] == u'\n')
            ++i;
        folded.append(QLatin1String(" | "));
    }
    // Lines of the nutrition estimate carry no tag.
    if (tag.isEmpty())
        return redactSecrets(folded);
    return redactSecrets(QLatin1Char('[') + tag.toString() + QLatin1String("] ") + folded);
}

void logLine(QStringView tag, QStringView detail)
{
    const QString line = formatLogLine(tag, detail);
    qCDebug(lcDiagnostics).noquote() << line;
    QMutexLocker locker(&sinkMutex());
    // The map is ordered by id, so sinks run in the order they were installed.
    for (const auto& [id, sink] : sinks())
        sink(line);
}

DiagnosticsSinkGuard::DiagnosticsSinkGuard(DiagnosticsSink sink)
{
    QMutexLocker locker(&sinkMutex());
    m_id = g_nextSinkId++;
    sinks().emplace(m_id, std::move(sink));
}

DiagnosticsSinkGuard::~DiagnosticsSinkGuard()
{
    QMutexLocker locker(&sinkMutex());
    sinks().erase(m_id);
}

} // namespace quillmere
