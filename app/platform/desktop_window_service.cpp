#include "platform/desktop_window_service.h"

#include "platform/preference_store.h"
#include "platform/window_manager_client.h"
#include "utils/diagnostics.h"
#include "utils/js_number.h"

#include <QStringList>

namespace quillmere {

namespace {

// The shortest round-trip form that keeps a digit after the point, as "1280.0" or "100.5".
QString doubleText(double value)
{
    QString text = jsNumberToString(value);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && text != QLatin1String("NaN")
        && !text.endsWith(QLatin1String("Infinity")))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

DesktopWindowService::DesktopWindowService(const WindowManagerClient& window, PreferenceStore& preferences,
    std::unique_ptr<DebounceTimer> saveTimer, QObject* parent)
    : QObject(parent), m_window(window), m_preferences(preferences),
      m_saveTimer(saveTimer ? std::move(saveTimer) : std::make_unique<QtDebounceTimer>(kSaveDelayMs))
{
    m_saveTimer->setCallback([this] { persist(); });
}

DesktopWindowService::~DesktopWindowService() = default;

QString DesktopWindowService::formatBounds(const QRectF& bounds)
{
    return QStringList{doubleText(bounds.left()), doubleText(bounds.top()), doubleText(bounds.width()),
        doubleText(bounds.height())}
        .join(QLatin1Char(','));
}

std::optional<QRectF> DesktopWindowService::parseBounds(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() != 4)
        return std::nullopt;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        const auto number = parseDecimal(pieces[i].trimmed());
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    if (numbers[2] < kMinWidth || numbers[3] < kMinHeight)
        return std::nullopt;
    return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool DesktopWindowService::isReachable(const QRectF& bounds, const QList<QRectF>& screens)
{
    if (screens.isEmpty())
        return true; // nothing to compare with; keep what was saved
    // The strip the user grabs to move the window: its top 38 px, less a margin at each side.
    const QRectF grabStrip(bounds.left() + 40, bounds.top(), std::max(0.0, bounds.width() - 80), 38);
    for (const QRectF& screen : screens) {
        if (screen.intersects(grabStrip))
            return true;
    }
    return false;
}

void DesktopWindowService::initialize()
{
    std::optional<QRectF> saved;
    const auto stored = m_preferences.readString(QString::fromLatin1(kBoundsKey));
    if (stored.ok() && stored.value)
        saved = parseBounds(*stored.value);
    if (saved && !isReachable(*saved, m_window.screenGeometries()))
        saved.reset();

    m_window.setTitle(QStringLiteral("Quillmere"));
    m_window.setHiddenTitleBar(true);
    m_window.setMinimumSize(kMinWidth, kMinHeight);
    if (saved) {
        m_window.setBounds(*saved);
    } else {
        m_window.setSize(kDefaultWidth, kDefaultHeight);
        m_window.center();
    }
    m_window.show();
    m_window.focus();
    m_window.onEvent(this, [this](const QString& event) {
        if (event == QLatin1String("moved") || event == QLatin1String("resized"))
            schedule();
    });
}

void DesktopWindowService::schedule()
{
    m_saveTimer->start();
}

void DesktopWindowService::persist()
{
    if (m_window.isMaximized() || m_window.isMinimized() || m_window.isFullScreen())
        return;
    const auto bounds = m_window.bounds();
    if (!bounds)
        return;
    // A failed write keeps the previous bounds; the next start opens there, so only the log says.
    const PreferenceWriteResult written =
        m_preferences.write(PreferenceChange::set(QString::fromLatin1(kBoundsKey), formatBounds(*bounds)));
    if (!written.ok)
        logLine(u"WindowBounds", QStringLiteral("not saved: ") + written.error);
}

} // namespace quillmere

#include "moc_desktop_window_service.cpp"
