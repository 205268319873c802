/*
 * Keeps the pantry names in a set backed by one preference, and decides whether an ingredient text
 * means one of them. The methods that read or change single names first call ensureLoaded; the
 * changing ones then end in save, which writes the whole set. Names and ingredient texts go
 * through the same lower-casing and trimming, so they can be compared directly. Matching itself is
 * static and uses only its arguments, which lets filterPantryMatches run it on a worker.
 */
#include "services/shopping/pantry_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

#include "utils/diagnostics.h"

namespace quillmere {

namespace {

QString keyName()
{
    return QString::fromLatin1(PantryService::kPreferenceKey);
}

QString cleaned(QStringView name)
{
    return name.toString().toLower().trimmed();
}

} // namespace

void PantryService::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the read, so a failed read or unusable text is not tried again at every call.
    m_loaded = true;
    const PreferenceRead<QString> read = m_preferences.readString(keyName());
    if (!read.ok() || !read.value)
        return;
    // Anything but an array of strings loads as an empty pantry; the stored text stays until
    // the next save replaces it.
    const QJsonDocument document = QJsonDocument::fromJson(read.value->toUtf8());
    if (!document.isArray())
        return;
    // Collected apart from m_names, so a value that is no string, met halfway, leaves no partial
    // pantry behind.
    QSet<QString> names;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return;
        names.insert(cleaned(value.toString()));
    }
    m_names = std::move(names);
}

PreferenceWriteResult PantryService::save()
{
    QStringList sorted(m_names.begin(), m_names.end());
    // A QSet has no fixed order; sorting gives the same names the same stored text.
    std::sort(sorted.begin(), sorted.end());
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(sorted)).toJson(QJsonDocument::Compact);
    // A failed write does not undo the change in memory: the set keeps it, and the next save
    // writes it along with the rest.
    PreferenceWriteResult result = m_preferences.write(PreferenceChange::set(keyName(), QString::fromUtf8(json)));
    if (!result.ok)
        logLine(u"Pantry", QStringLiteral("Saving failed: ") + result.error);
    return result;
}

QStringList PantryService::getAll()
{
    ensureLoaded();
    QStringList sorted(m_names.begin(), m_names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

PreferenceWriteResult PantryService::addItem(const QString& name)
{
    ensureLoaded();
    const QString clean = cleaned(name);
    if (clean.isEmpty())
        return {};
    m_names.insert(clean);
    return save();
}

PreferenceWriteResult PantryService::addItems(const QStringList& names)
{
    ensureLoaded();
    for (const QString& name : names) {
        const QString clean = cleaned(name);
        if (!clean.isEmpty())
            m_names.insert(clean);
    }
    return save();
}

PreferenceWriteResult PantryService::removeItem(const QString& name)
{
    ensureLoaded();
    m_names.remove(cleaned(name));
    return save();
}

PreferenceWriteResult PantryService::clear()
{
    // Counts as loaded without a read, since the stored names are to be replaced anyway; otherwise
    // the next ensureLoaded could bring them back after a failed save.
    m_loaded = true;
    m_names.clear();
    return save();
}

// Cuts from both ends: "1 1/2 cups flour, sifted" loses "1 1/2 cups " and then everything from the
// comma, leaving "flour". Only one unit or size word goes, and only after an amount: "2 large
// cloves garlic" gives "cloves garlic", and "large eggs" stays whole.
QString PantryService::matchKey(QStringView text)
{
    // The unit or size word counts only as a whole word, so "1 garlic" keeps its "g".
    static const QRegularExpression leadingAmount(QStringLiteral(
        "^[\\d½¼¾⅓⅔⅛⅜⅝⅞/.\\s]+"
        "(?:(?:cups?|tbsp|tsp|tablespoons?|teaspoons?|oz|ounces?|lbs?|pounds?|g|kg|ml|l|cloves?|stalks?"
        "|heads?|cans?|jars?|bottles?|packages?|pieces?|pinche?s?|large|medium|small|whole)(?![\\w]))?\\s*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString key = text.toString();
    const QRegularExpressionMatch amount = leadingAmount.match(key);
    if (amount.hasMatch())
        key.remove(0, amount.capturedLength());
    const qsizetype cut = key.indexOf(QRegularExpression(QStringLiteral("[,;(]")));
    if (cut >= 0)
        key.truncate(cut);
    return key.replace(whiteSpace, QStringLiteral(" ")).trimmed();
}

bool PantryService::matches(QStringView ingredientText, const QSet<QString>& names)
{
    if (names.isEmpty())
        return false;
    const QString key = matchKey(cleaned(ingredientText));
    for (const QString& name : names) {
        // Either text may contain the other: the name "salt" matches the key "sea salt", and the
        // key "egg" matches the name "eggs". The contained one needs three characters, which also
        // stops the empty key left by "2 cups" from matching every name.
        if (key == name || (name.size() >= 3 && key.contains(name)) || (key.size() >= 3 && name.contains(key)))
            return true;
    }
    return false;
}

bool PantryService::isInPantry(QStringView ingredientText)
{
    ensureLoaded();
    return matches(ingredientText, m_names);
}

QCoro::Task<QStringList> PantryService::filterPantryMatches(QList<QPair<QString, QString>> keyedTexts)
{
    ensureLoaded();
    if (m_names.isEmpty())
        co_return QStringList();
    // The worker gets its own copy of the names and does not touch this object, so the pantry may
    // change on the UI thread meanwhile.
    QFuture<QStringList> work = QtConcurrent::run([names = m_names, keyedTexts = std::move(keyedTexts)] {
        QStringList keys;
        for (const auto& [key, text] : keyedTexts) {
            if (matches(text, names))
                keys.append(key);
        }
        return keys;
    });
    co_return co_await work;
}

} // namespace quillmere
