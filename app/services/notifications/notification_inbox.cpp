/*
 * Turns the stored list of JSON texts into inbox entries and back. load reads the preference and
 * decode splits its texts into sorted objects and undecodable leftovers; save runs encode over
 * both groups, so the leftovers end up behind the entries wherever they stood before. A read error
 * travels inside the contents from load to save and blocks the write there. The getters read the
 * JSON afresh on each call, so a markRead shows at once in isRead and unreadCount.
 */
#include "services/notifications/notification_inbox.h"

#include "platform/preference_store.h"
#include "utils/diagnostics.h"

#include <algorithm>

namespace quillmere {

namespace {

// Null both for a missing key and for a value of another kind, so callers have one case to handle.
// The kind has to match exactly.
const Json* member(const Json& fields, std::string_view key, Json::value_t kind)
{
    const Json* value = jsonMember(fields, key);
    return value && value->type() == kind ? value : nullptr;
}

std::optional<QString> text(const Json& fields, std::string_view key)
{
    const Json* value = member(fields, key, Json::value_t::string);
    if (!value)
        return std::nullopt;
    return fromUtf8String(value->get_ref<const std::string&>());
}

} // namespace

QString InboxEntry::title() const
{
    return text(fields, "title").value_or(QStringLiteral("Notification"));
}

QString InboxEntry::body() const
{
    return text(fields, "body").value_or(QString());
}

std::optional<qint64> InboxEntry::timestamp() const
{
    const Json* value = jsonMember(fields, "timestamp");
    if (!value)
        return std::nullopt;
    // Accepts signed and unsigned integers alike, which the exact comparison in member would tell
    // apart; a fraction such as 1.5 reads as absent.
    if (value->is_number_integer())
        return value->get<qint64>();
    return std::nullopt;
}

QString InboxEntry::category() const
{
    const QString value = text(fields, "category").value_or(QString());
    // The comparison is exact, so an unlisted or differently cased value such as "Quest" falls
    // through to the empty string.
    for (const char* known : {"cooking", "community", "achievement", "quest"}) {
        if (value == QLatin1String(known))
            return value;
    }
    return {};
}

bool InboxEntry::isRead() const
{
    const Json* value = jsonMember(fields, "isRead");
    return value && value->is_boolean() && value->get<bool>();
}

std::optional<QString> InboxEntry::route() const
{
    const Json* data = member(fields, "data", Json::value_t::object);
    return data ? text(*data, "route") : std::nullopt;
}

void InboxEntry::markRead()
{
    fields["isRead"] = true;
}

int InboxContents::unreadCount() const
{
    return int(std::count_if(entries.cbegin(), entries.cend(), [](const InboxEntry& entry) { return !entry.isRead(); }));
}

NotificationInbox::NotificationInbox(PreferenceStore& preferences) : m_preferences(preferences) {}

InboxContents NotificationInbox::decode(const QStringList& texts)
{
    InboxContents contents;
    for (const QString& stored : texts) {
        JsonParseResult parsed = parseJson(QStringView(stored));
        if (parsed.ok() && parsed.value.is_object())
            contents.entries.append(InboxEntry{std::move(parsed.value)});
        else
            contents.undecodable.append(stored);
    }
    // Stable, so entries with equal timestamps keep their stored order: 5, none, 9 becomes 9, 5,
    // none.
    std::stable_sort(contents.entries.begin(), contents.entries.end(), [](const InboxEntry& a, const InboxEntry& b) {
        return a.timestamp().value_or(0) > b.timestamp().value_or(0);
    });
    return contents;
}

QStringList NotificationInbox::encode(const InboxContents& contents)
{
    QStringList texts;
    texts.reserve(contents.entries.size() + contents.undecodable.size());
    for (const InboxEntry& entry : contents.entries)
        texts.append(writeJsonText(entry.fields));
    texts.append(contents.undecodable);
    return texts;
}

InboxContents NotificationInbox::load() const
{
    const PreferenceRead<QStringList> stored = m_preferences.readStringList(kKey);
    InboxContents contents = decode(stored.value.value_or(QStringList()));
    if (!stored.ok()) {
        logLine(u"Notifications", QStringLiteral("inbox unreadable: ") + stored.error);
        // save looks only at this field to decide on a refusal, so the error has to travel with
        // the contents.
        contents.readError = stored.error;
    }
    return contents;
}

PreferenceWriteResult NotificationInbox::save(const InboxContents& contents)
{
    if (!contents.readError.isEmpty())
        return {false, contents.readError};
    return m_preferences.write(PreferenceChange::set(kKey, encode(contents)));
}

QString inboxTimeAgo(std::optional<qint64> timestampMs, qint64 nowMs)
{
    if (!timestampMs)
        return {};
    // Integer division drops the remainder at each step: 90 minutes give "1h ago" and 13 days "1w
    // ago". A future time gives zero or less and so stays under the first limit.
    const qint64 minutes = (nowMs - *timestampMs) / 60'000;
    if (minutes < 1)
        return QStringLiteral("Just now");
    if (minutes < 60)
        return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days < 7)
        return QStringLiteral("%1d ago").arg(days);
    return QStringLiteral("%1w ago").arg(days / 7);
}

} // namespace quillmere
