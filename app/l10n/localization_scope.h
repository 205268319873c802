#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QObject>

#include <memory>

namespace quillmere {

// Holds the catalogue of the locale in force for the objects below its owner. Start-up makes one
// on the application object, which serves every window, parentless dialogs included; a widget
// may hold its own for its subtree. AppLocalizations::of finds the nearest one up the parent
// chain, then the application's. Owned by its owner through QObject parenthood; UI thread.
class LocalizationScope final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalizationScope)

public:
    explicit LocalizationScope(QObject* owner);

    // Loads the catalogue for a supported locale; an unsupported one changes nothing and
    // answers false. The same locale again keeps the instance already loaded.
    bool setLocale(const AppLocale& locale);
    const AppLocale& locale() const { return m_locale; }
    std::shared_ptr<const AppLocalizations> localizations() const { return m_localizations; }

    // The scope serving `context`: one owned by the context itself or by an ancestor, else the
    // application's.
    static LocalizationScope* nearest(const QObject* context);

signals:
    void localizationsChanged();

private:
    AppLocale m_locale;
    std::shared_ptr<const AppLocalizations> m_localizations;
};

} // namespace quillmere
