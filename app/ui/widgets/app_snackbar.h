#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace quillmere {

class SnackbarToast;

// The app's single feedback toast. Every screen reports the outcome of a user action through
// these static calls, so at most one toast is current at any time. A toast is a child widget
// over the top of the context's window (in-window, so it also shows offscreen); the window owns
// it. GUI thread only.
class AppSnackbar final {
public:
    AppSnackbar() = delete;

    static void info(QWidget* context, const QString& message);
    static void success(QWidget* context, const QString& message);
    static void warning(QWidget* context, const QString& message);
    static void error(QWidget* context, const QString& message);
    static void loading(QWidget* context, const QString& message);
    // A second action, when given, stands after the first (an undo beside a "View").
    static void successWithAction(QWidget* context, const QString& message,
        const QString& actionLabel, std::function<void()> onAction,
        const QString& secondLabel = {}, std::function<void()> onSecond = {});
    static void errorWithAction(QWidget* context, const QString& message,
        const QString& actionLabel, std::function<void()> onAction);
    // An information toast with an action and no timer: it stays until a tap or an upward fling
    // on it, its action, dismiss() or the next toast (an undo the user must not miss).
    static void persistentWithAction(QWidget* context, const QString& message,
        const QString& actionLabel, std::function<void()> onAction);
    // Takes down the current toast (a loading toast when its work ends).
    static void dismiss();
    // Marks the part of its window toasts belong to (the pages below a title bar): they rest
    // under its top edge and slide in without covering what lies above it. Unmarked, the
    // window's whole rect.
    static void markArea(QWidget* area);

    // The toast on screen, or null: for the shell's tests and screenshots.
    static SnackbarToast* current();

    // A toast with an action stays long enough to reach it.
    static constexpr int kActionMs = 6000;
    static constexpr int kEnterMs = 300;
    static constexpr int kLeaveMs = 200;

private:
    struct Look {
        QString icon;
        QColor accent; // invalid: the loading toast's text colour
        int durationMs = 3000;
        bool isLoading = false;
        bool persistent = false;
    };
    static void show(QWidget* context, const QString& message, const Look& look,
        const QString& actionLabel = {}, std::function<void()> onAction = {});
    static void dismissCurrent();

    static QPointer<SnackbarToast> s_current;
};

// The toast card. Created and owned by AppSnackbar (parented to the window); GUI thread.
class SnackbarToast final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SnackbarToast)

public:
    enum class Phase { Entering, Shown, Leaving };

    SnackbarToast(QWidget* window, const QString& message, const QString& icon,
        const QColor& accent, bool isLoading, const QString& actionLabel,
        std::function<void()> onAction);

    Phase phase() const { return m_phase; }
    QString message() const;
    QColor accent() const { return m_accent; }
    bool isLoading() const { return m_isLoading; }
    // The action button, or null when the toast has none.
    QPushButton* actionButton() const { return m_actionButton; }
    QPushButton* secondActionButton() const { return m_secondButton; }
    // Puts a second action after the first; taking it ends the toast as the first does.
    void addSecondAction(const QString& label, std::function<void()> onAction);
    // The timer that ends the toast, or null for a loading toast; it stands while the pointer
    // is over the toast.
    QTimer* lifeTimer() const { return m_lifeTimer; }
    QVariantAnimation* animation() const { return m_animation; }
    // The card's place when fully shown, in window coordinates.
    QRect restingGeometry() const;
    // The widget whose top the card rests under; null: the window's top.
    void setArea(QWidget* area) { m_area = area; }

    void startEntering();
    void startLifeTimer(int durationMs);
    // Slides out (when fully shown) or goes at once (still entering).
    void leave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void dismissRequested();

private:
    void place(double progress);
    int areaTop() const;

    QPointer<QWidget> m_area;
    QColor m_accent;
    QColor m_surface;
    QColor m_text;
    bool m_dark = false;
    bool m_isLoading = false;
    Phase m_phase = Phase::Entering;
    QLabel* m_message = nullptr;
    QPushButton* m_actionButton = nullptr;
    QPushButton* m_secondButton = nullptr;
    QTimer* m_lifeTimer = nullptr;
    QVariantAnimation* m_animation = nullptr;
    QElapsedTimer m_dragClock;
    QPointF m_pressPos;
    QPointF m_lastPos;
    qint64 m_lastMs = 0;
    double m_velocityY = 0;
    bool m_dragging = false;
};

} // namespace quillmere
