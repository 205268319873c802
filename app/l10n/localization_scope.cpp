/*
 * Keeps the catalogue of one locale and finds the scope that serves an object by walking up its
 * parents. setLocale checks support before it changes anything, so a refused locale leaves the old
 * catalogue in place and emits no signal. AppLocalizations::of uses the same search and gives null
 * when there is no scope or the one found has loaded nothing.
 */
#include "l10n/localization_scope.h"

#include "l10n/app_localizations_delegate.h"

#include <QCoreApplication>

namespace quillmere {

LocalizationScope::LocalizationScope(QObject* owner)
    : QObject(owner)
{
}

bool LocalizationScope::setLocale(const AppLocale& locale)
{
    const AppLocalizationsDelegate delegate;
    if (!delegate.isSupported(locale)) return false;
    if (m_localizations && locale == m_locale) return true;
    m_locale = locale;
    m_localizations = delegate.load(locale);
    // Emitted after both members are set, so a slot that reads the scope sees the new locale
    // together with its catalogue.
    emit localizationsChanged();
    return true;
}

LocalizationScope* LocalizationScope::nearest(const QObject* context)
{
    // Direct children alone are searched at each level, so a scope inside a sibling's subtree is
    // not picked up.
    for (const QObject* object = context; object; object = object->parent()) {
        if (auto* scope = object->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    }
    // A window or dialog without a parent is still part of the application: it takes the
    // application's scope, the language the user chose.
    if (const QObject* application = QCoreApplication::instance(); application && application != context)
        return application->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

std::shared_ptr<const AppLocalizations> AppLocalizations::of(const QObject* context)
{
    const LocalizationScope* scope = LocalizationScope::nearest(context);
    return scope ? scope->localizations() : nullptr;
}

} // namespace quillmere

#include "moc_localization_scope.cpp"
