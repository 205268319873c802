#include "providers/async_provider.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>

namespace quillmere {
namespace {

// Lets a test decide when a loader finishes: the loader waits until the gate is opened. A
// future, not a signal: awaiting a signal that carries QPrivateSignal binds a null reference
// inside the coroutine library (the undefined-behaviour sanitizer stops on it).
class Gate {
public:
    Gate() { m_promise.start(); }
    QCoro::Task<> wait()
    {
        QFuture<void> opened = m_promise.future();
        co_await opened;
    }
    void open()
    {
        m_promise.finish();
        QCoreApplication::processEvents();
        // Loaders that start waiting after this wait for the next opening.
        m_promise = QPromise<void>();
        m_promise.start();
    }

private:
    QPromise<void> m_promise;
};

using IntProvider = AsyncProvider<int>;

// A loader that waits for `gate` and then gives what `next` holds at that moment.
IntProvider::Loader gatedLoader(Gate& gate, const AsyncValue<int>& next)
{
    return [&gate, &next]() -> QCoro::Task<AsyncValue<int>> {
        Gate& g = gate;
        const AsyncValue<int>* result = &next;
        co_await g.wait();
        co_return *result;
    };
}

TEST(AsyncProvider, IsLoadingUntilTheLoaderAnswersThenHoldsItsValue)
{
    Gate gate;
    const AsyncValue<int> answer = AsyncValue<int>::data(42);
    IntProvider provider(gatedLoader(gate, answer));
    EXPECT_TRUE(provider.value().isLoading());
    EXPECT_FALSE(provider.value().hasValue());

    gate.open();
    EXPECT_EQ(provider.value().state(), AsyncValue<int>::State::data);
    EXPECT_EQ(*provider.value().valueOrNull(), 42);
}

TEST(AsyncProvider, KeepsTheLastValueWhileReloadingAndAfterAFailedReload)
{
    Gate gate;
    AsyncValue<int> next = AsyncValue<int>::data(1);
    IntProvider provider(gatedLoader(gate, next));
    gate.open();

    next = AsyncValue<int>::error("database is locked");
    provider.refresh();
    EXPECT_TRUE(provider.value().isLoading());
    ASSERT_TRUE(provider.value().hasValue());
    EXPECT_EQ(*provider.value().valueOrNull(), 1);

    gate.open();
    EXPECT_TRUE(provider.value().hasError());
    EXPECT_EQ(provider.value().errorText(), "database is locked");
    EXPECT_EQ(*provider.value().valueOrNull(), 1);
}

TEST(AsyncProvider, DropsTheResultOfALoadThatANewerRefreshReplaced)
{
    Gate first;
    Gate second;
    int calls = 0;
    IntProvider provider([&]() -> QCoro::Task<AsyncValue<int>> {
        Gate& gate = ++calls == 1 ? first : second;
        const int value = calls * 10;
        co_await gate.wait();
        co_return AsyncValue<int>::data(value);
    });
    provider.refresh(); // the second load starts while the first still runs

    second.open();
    EXPECT_EQ(*provider.value().valueOrNull(), 20);
    first.open(); // the older answer arrives last
    EXPECT_EQ(*provider.value().valueOrNull(), 20);
    EXPECT_FALSE(provider.value().isLoading());
}

TEST(AsyncProvider, AnAnswerArrivingAfterTheProviderIsGoneIsIgnored)
{
    Gate gate;
    int answered = 0;
    auto provider = std::make_unique<IntProvider>([&gate, &answered]() -> QCoro::Task<AsyncValue<int>> {
        Gate& g = gate;
        int& count = answered;
        co_await g.wait();
        ++count;
        co_return AsyncValue<int>::data(7);
    });
    int changes = 0;
    QObject watcher;
    QObject::connect(provider.get(), &IntProvider::changed, &watcher, [&changes] { ++changes; });
    provider.reset();
    gate.open(); // the answer arrives and must not touch the destroyed provider
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(changes, 0);
}

TEST(AsyncProvider, ALoaderThatThrowsGivesAnErrorState)
{
    IntProvider provider([]() -> QCoro::Task<AsyncValue<int>> {
        throw std::runtime_error("disk I/O error");
        co_return AsyncValue<int>::data(0);
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(provider.value().hasError());
    EXPECT_EQ(provider.value().errorText(), "disk I/O error");
    EXPECT_TRUE(provider.value().errorCause()) << "the exception stays for the screen to explain";
}

} // namespace
} // namespace quillmere
