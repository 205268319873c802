/*
 * Runs a set of optional hooks in order from the event loop, waiting only for the sign-in restore.
 * Two flags carry the state: one is set as the start begins and blocks a second run, the other
 * once the launch screen step is past. Until then, changes of application state are ignored.
 */
#include "ui/shell/app_lifecycle_manager.h"

#include "ui/widgets/error_report.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace quillmere {

namespace {

// Runs on its own: it holds its step by value, so it may outlive the manager.
QCoro::Task<void> purgeTrash(std::function<QCoro::Task<void>()> purge)
{
    try {
        co_await purge();
    } catch (...) {
        // The task is not awaited, so this is the only place its failure is reported.
        error_report::log(u"Init", u"Trash cleanup failed", std::current_exception());
    }
}

} // namespace

AppLifecycleManager::AppLifecycleManager(Steps steps, QObject* parent) : QObject(parent), m_steps(std::move(steps))
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Inactive counts as hidden too, so losing the focus is enough to run that hook.
        if (state == Qt::ApplicationActive)
            onResumed();
        else
            onHidden();
    });
}

void AppLifecycleManager::scheduleStart()
{
    QPointer<AppLifecycleManager> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->initServices();
    });
}

QCoro::Task<void> AppLifecycleManager::initServices()
{
    if (m_startRequested)
        co_return;
    m_startRequested = true;
    QPointer<AppLifecycleManager> self(this);
    if (m_steps.checkLibrary)
        m_steps.checkLibrary();
    if (m_steps.startDeepLinks)
        m_steps.startDeepLinks();
    if (m_steps.handOverDatabase)
        m_steps.handOverDatabase();
    if (m_steps.restoreSignIn) {
        try {
            co_await m_steps.restoreSignIn();
        } catch (...) {
            // The sign-in state reports its own failure; start-up goes on either way.
            error_report::log(u"Init", u"Sign-in restore failed", std::current_exception());
        }
        // The manager may be destroyed during the wait; from here on its members can be read only
        // if it still exists.
        if (!self)
            co_return;
    }
    if (m_steps.removeLaunchScreen)
        m_steps.removeLaunchScreen();
    // Set before the first sync: an activation during the restore asked for none, and the call
    // below makes up for it.
    m_servicesStarted = true;
    if (m_steps.autoSync)
        m_steps.autoSync();
    if (m_steps.purgeOldTrash)
        purgeTrash(m_steps.purgeOldTrash);
}

void AppLifecycleManager::onResumed()
{
    if (!m_servicesStarted)
        return;
    if (m_steps.resumed)
        m_steps.resumed();
    if (m_steps.autoSync)
        m_steps.autoSync();
}

void AppLifecycleManager::onHidden()
{
    if (m_servicesStarted && m_steps.hidden)
        m_steps.hidden();
}

} // namespace quillmere

#include "moc_app_lifecycle_manager.cpp"
