#include "support/catalogue_texts.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"

#include <QSet>

namespace quillmere::test {

QHash<QString, QString> replacedEnglishTexts(const QString& code)
{
    const auto en = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const auto other = lookupAppLocalizations(AppLocale(code));
    QHash<QString, QString> texts;
    QSet<QString> keptEverywhere;
    for (int key = 0; key < kMessageKeyCount; ++key) {
        if (messageKeyIsSameInAllLanguages(MessageKey(key)) || en->messagePattern(key) == other->messagePattern(key))
            keptEverywhere.insert(en->messagePattern(key));
        else
            texts.insert(en->messagePattern(key), QString::fromUtf8(messageKeyName(MessageKey(key))));
    }
    // "All recipes" is kept everywhere in the sidebar though another key translates the same words.
    for (const QString& text : keptEverywhere)
        texts.remove(text);
    return texts;
}

bool namesCtrlInEnglish(const QString& text, const QString& code)
{
    const QString english = lookupAppLocalizations(AppLocale(QStringLiteral("en")))->keyCtrl();
    if (lookupAppLocalizations(AppLocale(code))->keyCtrl() == english)
        return false;
    return text.contains(english + QStringLiteral("+")) || text.contains(english + QStringLiteral(" + "));
}

} // namespace quillmere::test
