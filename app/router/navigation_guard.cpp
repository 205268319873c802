/*
 * Keeps one question at a time, with the token that lets its owner withdraw it. Asking is a
 * coroutine, so the held question can change before the answer comes.
 */
#include "router/navigation_guard.h"

namespace quillmere {

NavigationGuard::NavigationGuard(QObject* parent) : QObject(parent) {}

quint64 NavigationGuard::set(Question question, quint64 guardedEntryKey)
{
    m_question = std::move(question);
    m_entryKey = guardedEntryKey;
    // Tokens count up from 1, so a stale token does not match a later question.
    m_token = m_nextToken++;
    return m_token;
}

void NavigationGuard::clear(quint64 token)
{
    if (token != m_token)
        return;
    m_question = nullptr;
    m_token = 0;
    m_entryKey = 0;
}

QCoro::Task<bool> NavigationGuard::confirmDiscardBeforeLeaving()
{
    if (!m_question)
        co_return true;
    // Copy first: the question may withdraw itself while it runs.
    const Question question = m_question;
    co_return co_await question();
}

} // namespace quillmere

#include "moc_navigation_guard.cpp"
