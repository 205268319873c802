/*
 * Finds English texts left over in a translated interface by comparing the English message
 * catalogue with that of another language. Texts that both languages share are taken out, as
 * seeing them proves nothing. One function works on the raw patterns, while EnglishForms also
 * builds the finished sentences, so that text with values already filled in can be traced back to
 * its key.
 */
#include "support/catalogue_texts.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/message_format.h"

#include <QSet>

#include <vector>

namespace quillmere::test {

// Maps each English pattern that the language replaces to its key name. If several keys share a
// pattern, the last one gives the name. For "en" itself the result is empty, since every pattern
// equals its own.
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
    // A text one key keeps as in English is no sign of a missing translation where another key
    // shows the same words.
    for (const QString& text : keptEverywhere)
        texts.remove(text);
    return texts;
}

// The key name counts only when a plus follows it, with or without a space before it, so the bare
// word elsewhere in a sentence is not reported.
bool namesCtrlInEnglish(const QString& text, const QString& code)
{
    const QString english = lookupAppLocalizations(AppLocale(QStringLiteral("en")))->keyCtrl();
    if (lookupAppLocalizations(AppLocale(code))->keyCtrl() == english)
        return false;
    return text.contains(english + QStringLiteral("+")) || text.contains(english + QStringLiteral(" + "));
}

namespace {

// The names a pattern inserts as they stand, and those it chooses a form by.
QPair<QSet<QString>, QSet<QString>> catalogueParameterNames(const QString& pattern)
{
    // The lookbehind skips the branches of a plural. In "{n, plural, one{item} other{items}} in
    // {name}" neither "item" nor "items" is a parameter: n is the count and name the inserted
    // text.
    static const QRegularExpression inserted(
        QStringLiteral("(?<!zero|one|two|few|many|other)\\{\\s*([A-Za-z][A-Za-z0-9]*)\\s*[},]"));
    static const QRegularExpression counted(QStringLiteral("\\{\\s*([A-Za-z][A-Za-z0-9]*)\\s*,\\s*plural\\s*,"));
    QSet<QString> texts, counts;
    for (const auto& match : counted.globalMatch(pattern))
        counts.insert(match.captured(1));
    for (const auto& match : inserted.globalMatch(pattern)) {
        if (!counts.contains(match.captured(1)))
            texts.insert(match.captured(1));
    }
    return {texts, counts};
}

} // namespace

EnglishForms::EnglishForms(const QString& code, const QSet<QString>& keptKeys)
{
    const auto en = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const auto other = lookupAppLocalizations(AppLocale(code));
    QSet<QString> spelledAlike;
    // Marks no text holds, standing for an inserted value and a count while a form is built.
    const QString value = QStringLiteral("\u0001");
    // One value for each English plural form, 1 for the singular and 7 for the plural.
    const qint64 counts[] = {1, 7};
    for (int key = 0; key < kMessageKeyCount; ++key) {
        const QString name = QString::fromUtf8(messageKeyName(MessageKey(key)));
        const QString pattern = en->messagePattern(key);
        const bool keptEnglish = messageKeyIsSameInAllLanguages(MessageKey(key));
        // Left out are the keys the caller names and those that happen to be spelled alike. A key
        // marked as the same in all languages is still recorded, unless keptKeys names it.
        if (keptKeys.contains(name) || (!keptEnglish && other->messagePattern(key) == pattern)) {
            spelledAlike.insert(pattern);
            continue;
        }
        if (!pattern.contains(u'{')) {
            m_exact.insert(pattern, name);
            continue;
        }
        const auto [texts, countNames] = catalogueParameterNames(pattern);
        // A set, because a pattern without a plural gives the same form for both counts.
        QSet<QString> forms;
        for (const qint64 count : counts) {
            std::vector<MessageArg> args;
            for (const QString& text : texts)
                args.emplace_back(text, value);
            for (const QString& countName : countNames)
                args.emplace_back(countName, count);
            forms.insert(formatMessage(pattern, args, u"en"));
        }
        for (const QString& form : std::as_const(forms)) {
            // A message of values alone ("{count}", "{name} · {detail}") is no English.
            if (!QString(form).remove(value).contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
                continue;
            // Escaping comes first so that punctuation matches literally, and the mark is then
            // looked up in its escaped form. With a mark for the name, "7 recipes by" it ends up
            // matching "12 recipes by Ann", since any run of digits is accepted and the name may
            // be any text of at least one character.
            QString expression = QRegularExpression::escape(form);
            expression.replace(QRegularExpression::escape(value), QStringLiteral(".+"));
            expression.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("\\d+"));
            m_patterns.append({QRegularExpression(QRegularExpression::anchoredPattern(expression)), name});
        }
    }
    // Done after the loop because a key that comes later may share the text of one already
    // recorded.
    for (const QString& text : std::as_const(spelledAlike))
        m_exact.remove(text);
}

// Exact texts are tried before the expressions, which are then tested in key order, and the first
// match wins. An empty result means that no recorded English text fits.
QString EnglishForms::keyOf(const QString& text) const
{
    if (const auto found = m_exact.constFind(text); found != m_exact.constEnd())
        return *found;
    for (const auto& [expression, key] : m_patterns) {
        if (expression.match(text).hasMatch())
            return key;
    }
    return {};
}

} // namespace quillmere::test
