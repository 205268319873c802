/*
 * Opens the window on bounds read from the preference store and writes them back once moves and
 * resizes settle. initialize() parses the stored text, fits it to the current screens, applies it
 * and then listens for window events; moved and resized start the timer, whose callback persist()
 * formats the bounds of that moment. formatBounds and parseBounds share one text form, so a change
 * to either must keep texts already stored readable.
 */
#include "platform/desktop_window_service.h"

#include "platform/preference_store.h"
#include "platform/window_manager_client.h"
#include "utils/diagnostics.h"
#include "utils/js_number.h"

#include <QStringList>

#include <algorithm>

namespace quillmere {

namespace {

// The shortest round-trip form that keeps a digit after the point, as "1280.0" or "100.5".
QString doubleText(double value)
{
    QString text = jsNumberToString(value);
    // 1280 comes as "1280" and gains ".0", while 100.5 stays as it is. Exponent forms are left
    // alone, because "1e+21.0" would no longer be a number.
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
    // Too small a size discards the position as well: initialize() then opens the centred default
    // instead of repairing the stored bounds.
    if (numbers[2] < kMinWidth || numbers[3] < kMinHeight)
        return std::nullopt;
    return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QRectF DesktopWindowService::fittedBounds(const QRectF& bounds, const QList<QRectF>& screens, bool centred)
{
    if (screens.isEmpty())
        return bounds;
    const QRectF* holder = nullptr;
    double held = 0;
    for (const QRectF& screen : screens) {
        const QRectF shared = screen.intersected(bounds);
        // The strict comparison against 0 means a screen that merely touches the bounds does not
        // hold them, and on a tie the earlier screen wins. Bounds 1280 wide at left 1500, on
        // screens spanning 0 to 1920 and 1920 to 3840, share 420 and 860 columns, so the second
        // holds them.
        if (!centred && shared.width() * shared.height() > held) {
            held = shared.width() * shared.height();
            holder = &screen;
        }
    }
    const QRectF& area = holder ? *holder : screens.first();
    QRectF fitted(bounds.topLeft(), QSizeF(std::min(bounds.width(), area.width()), std::min(bounds.height(), area.height())));
    if (!holder) {
        fitted.moveCenter(area.center());
        return fitted;
    }
    // The size was cut to the area first, which keeps the upper limit from falling below the lower
    // one, as std::clamp requires. In the example above, left 1500 is clamped to 1920 to 2560 and
    // becomes 1920.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height()));
    return fitted;
}

void DesktopWindowService::initialize()
{
    std::optional<QRectF> saved;
    // A failed read, a missing value and unparsable text all end the same way, with the default
    // size centred.
    const auto stored = m_preferences.readString(QString::fromLatin1(kBoundsKey));
    if (stored.ok() && stored.value)
        saved = parseBounds(*stored.value);
    const QList<QRectF> screens = m_window.screenGeometries();
    const QRectF bounds = saved ? fittedBounds(*saved, screens)
                                : fittedBounds(QRectF(0, 0, kDefaultWidth, kDefaultHeight), screens, true);

    m_window.setTitle(QStringLiteral("Quillmere"));
    m_window.setHiddenTitleBar(true);
    // A screen smaller than the usual minimum still gets the whole window on it.
    m_window.setMinimumSize(std::min(kMinWidth, bounds.width()), std::min(kMinHeight, bounds.height()));
    // With no screen known there is no area to centre in, and the default's 0,0 is no chosen
    // position, so the window manager does the centring.
    if (screens.isEmpty() && !saved) {
        m_window.setSize(kDefaultWidth, kDefaultHeight);
        m_window.center();
    } else {
        m_window.setBounds(bounds);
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
    // Skipping these states leaves the last ordinary bounds stored, so the next start does not
    // open at a maximized or full-screen size.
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
