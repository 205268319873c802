#include <gtest/gtest.h>

#include "utils/stack_trace.h"

#include <QMetaObject>
#include <QObject>

using namespace quillmere;

TEST(StackTrace, NamesDemangledCallersInnermostFirst)
{
    QString trace;
    QObject receiver;
    // Called through Qt, so a caller from a shared library with exported symbols is on the stack.
    QMetaObject::invokeMethod(&receiver, [&trace] { trace = currentStackTrace(); }, Qt::DirectConnection);
    const QStringList frames = trace.split(u'\n');
    ASSERT_GT(frames.size(), 2) << trace.toStdString();
    EXPECT_TRUE(frames.first().startsWith(QStringLiteral("#0 "))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("QMetaObject::"))) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral("_ZN"))) << "names are demangled: " << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral("currentStackTrace"))) << "the trace leaves itself out";
}
