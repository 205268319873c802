#include "platform/desktop_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDebug>

namespace quillmere {

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// A portal that hangs must not hold up start-up.
constexpr int kReadTimeoutMs = 1000;

// Read answers a variant inside a variant; older portals and ReadOne answer one level.
DesktopColorPreference preferenceFrom(QVariant value)
{
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>()
         && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok || number > 2)
        return DesktopColorPreference::noPreference;
    return DesktopColorPreference(number);
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent, const QString& service)
    : QObject(parent)
    , m_service(service)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus knows the signature of a QDBusVariant slot argument only once its own types are
    // set up, which the first marshalled call does; so read first, then subscribe.
    refresh();
    // QtDBus connects signals by signature only, so this one connect uses the SLOT macro.
    const bool subscribed = bus.connect(m_service, kPath, kInterface,
        QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    if (!subscribed)
        qDebug().noquote() << "[Appearance] Cannot follow desktop colour scheme changes";
}

DesktopColorPreference DesktopColorScheme::refresh()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        update(DesktopColorPreference::noPreference);
        return m_preference;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface,
        QStringLiteral("Read"));
    call << kNamespace << kKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReadTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (reply.type() == QDBusMessage::ErrorMessage
            && reply.errorName() != QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))
            qDebug().noquote() << "[Appearance] Desktop colour scheme unreadable:" << reply.errorMessage();
        update(DesktopColorPreference::noPreference);
        return m_preference;
    }
    update(preferenceFrom(reply.arguments().constFirst()));
    return m_preference;
}

void DesktopColorScheme::onSettingChanged(
    const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace == kNamespace && key == kKey)
        update(preferenceFrom(QVariant::fromValue(value)));
}

void DesktopColorScheme::update(DesktopColorPreference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    emit preferenceChanged(preference);
}

} // namespace quillmere

#include "moc_desktop_color_scheme.cpp"
