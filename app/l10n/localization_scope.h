#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QObject>

#include <memory>

namespace quillmere {

// Holds the catalogue of the locale in force for the objects below its owner (the root view
// makes one on its window). AppLocalizations::of finds the nearest one up the parent chain.
// Owned by its owner through QObject parenthood; lives on the UI thread.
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

    // The scope serving `context`: one owned by the context itself or by an ancestor.
    static LocalizationScope* nearest(const QObject* context);

signals:
    void localizationsChanged();

private:
    AppLocale m_locale;
    std::shared_ptr<const AppLocalizations> m_localizations;
};

} // namespace quillmere
