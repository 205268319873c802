/*
 * Captures up to 48 return addresses, has them turned into text, drops the innermost frames and
 * rewrites the rest as "name in module". readableFrame falls back to the raw line when it finds no
 * symbol name.
 */
#include "utils/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <QFileInfo>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillmere {

namespace {

constexpr int kMaxFrames = 48;

// One line of backtrace_symbols, "module(mangled+0x1f) [0xaddr]", made readable.
QString readableFrame(const char* symbol)
{
    const QString text = QString::fromLocal8Bit(symbol);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype plus = text.indexOf(u'+', open);
    const QString module = QFileInfo(open > 0 ? text.left(open) : text).fileName();
    // "module(+0x1f)" has nothing between bracket and plus, so the raw line is returned, which
    // keeps its address.
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    // The demangler allocates with malloc, hence free. A plain C name fails to demangle and is
    // shown as it stands.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    const QString name = status == 0 && demangled ? QString::fromUtf8(demangled.get()) : QString::fromLatin1(mangled);
    return name + QStringLiteral(" in ") + module;
}

} // namespace

QString currentStackTrace(int skip)
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // One malloc block holds both pointers and strings, so a single free releases it.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols)
        return {};
    // Our own frame is not always the first: a sanitizer's backtrace interceptor sits above it.
    int first = 1;
    // The last match among the first four frames wins.
    for (int i = 0; i < count && i < 4; ++i) {
        if (std::strstr(symbols.get()[i], "currentStackTrace"))
            first = i + 1;
    }
    QStringList lines;
    for (int i = first + skip; i < count; ++i)
        lines.append(QStringLiteral("#%1 ").arg(i - first - skip) + readableFrame(symbols.get()[i]));
    return lines.join(u'\n');
}

} // namespace quillmere
