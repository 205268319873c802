#include <gtest/gtest.h>

#include "utils/async.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

using namespace quillmere;

namespace {

struct Threads {
    QThread* worker = nullptr;
    QThread* resumedOn = nullptr;
    int result = 0;
};

QCoro::Task<Threads> squareOnWorker(int value)
{
    Threads threads;
    threads.result = co_await runOnWorker([value, &threads] {
        threads.worker = QThread::currentThread();
        QThread::msleep(5); // long enough that the caller really suspends
        return value * value;
    });
    threads.resumedOn = QThread::currentThread();
    co_return threads;
}

TEST(RunOnWorker, RunsOnAnotherThreadAndResumesOnTheCallers)
{
    const Threads threads = QCoro::waitFor(squareOnWorker(12));
    EXPECT_EQ(threads.result, 144);
    ASSERT_NE(threads.worker, nullptr);
    EXPECT_NE(threads.worker, QThread::currentThread());
    EXPECT_EQ(threads.resumedOn, QThread::currentThread());
}

TEST(RunOnWorker, KeepsTheCallersEventLoopRunningWhileItWorks)
{
    // A timer of the calling thread fires while the worker is busy: the caller did not block.
    bool timerFired = false;
    QTimer::singleShot(0, [&timerFired] { timerFired = true; });
    bool firedBeforeResult = false;
    auto task = [&]() -> QCoro::Task<void> {
        co_await runOnWorker([] { QThread::msleep(50); });
        firedBeforeResult = timerFired;
    };
    QCoro::waitFor(task());
    EXPECT_TRUE(firedBeforeResult);
}

TEST(RunOnWorker, UsesTheGivenPool)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QThread* first = nullptr;
    QThread* second = nullptr;
    auto task = [&]() -> QCoro::Task<void> {
        first = co_await runOnWorker([] { return QThread::currentThread(); }, &pool);
        second = co_await runOnWorker([] { return QThread::currentThread(); }, &pool);
    };
    QCoro::waitFor(task());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, QThread::currentThread());
}

TEST(Delay, ResumesNoEarlierThanAsked)
{
    auto task = []() -> QCoro::Task<qint64> {
        QElapsedTimer elapsed;
        elapsed.start();
        co_await delay(30);
        co_return elapsed.elapsed();
    };
    EXPECT_GE(QCoro::waitFor(task()), 30);
}

TEST(Delay, LetsOtherEventsRunMeanwhile)
{
    QStringList order;
    QTimer::singleShot(0, [&order] { order.append(QStringLiteral("event")); });
    auto task = [&]() -> QCoro::Task<void> {
        order.append(QStringLiteral("before"));
        co_await delay(10);
        order.append(QStringLiteral("after"));
    };
    QCoro::waitFor(task());
    EXPECT_EQ(order, (QStringList{QStringLiteral("before"), QStringLiteral("event"), QStringLiteral("after")}));
}

QCoro::Task<QString> describe(int value)
{
    const int doubled = co_await runOnWorker([value] { return value * 2; });
    co_await delay(1);
    co_return QString::number(doubled);
}

QCoro::Task<QStringList> describeAll(QList<int> values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(co_await describe(value));
    co_return texts;
}

TEST(CoroutineChain, PassesEachResultToTheNextStep)
{
    EXPECT_EQ(QCoro::waitFor(describeAll({1, 2, 21})),
              (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("42")}));
}

} // namespace
